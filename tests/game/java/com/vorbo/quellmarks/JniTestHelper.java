package com.vorbo.quellmarks;

// Stands in for the app's helper class in tests: counts the vibrations the game asks for.
public final class JniTestHelper {
    public static int vibrations;

    private JniTestHelper() {}

    public static void vibRate() {
        vibrations++;
    }
}
