package qm.test;

// The Java side of the native-interface bridge test: static methods the test looks up and calls,
// and static fields it reads back to see that the calls arrived.
public final class BridgeProbe {
    public static int pokes;
    public static int lastValue;

    private BridgeProbe() {}

    public static void poke() {
        pokes++;
    }

    public static int pokeCount() {
        return pokes;
    }

    public static void set(int value) {
        lastValue = value;
    }

    public static void fail() {
        throw new IllegalStateException("fails on purpose");
    }
}
