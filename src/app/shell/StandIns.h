#pragma once

namespace eng {
class Platform;
}

namespace shell {

// Registers the desktop's answers to the host app's Java methods the game calls, used while no
// Java VM is there: the phone's vibration becomes a gamepad rumble (nothing without a pad).
void registerStandIns(eng::Platform& platform);

}  // namespace shell
