/*
 * Holds one identity, built on the first call and shared by reference.
 */
#include "app/shell/GameIdentity.h"

namespace shell {

const eng::Identity& gameIdentity() {
    static const eng::Identity identity{"quellmarks", "Quellmarks", "quellmarks"};
    return identity;
}

}  // namespace shell
