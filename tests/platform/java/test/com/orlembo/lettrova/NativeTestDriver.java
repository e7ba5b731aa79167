package com.orlembo.lettrova;

// Drives game_services from Java: each native calls one facade operation
// (natives of the small test library beside lettrova_jni).
final class NativeTestDriver {
    private NativeTestDriver() {}

    static native boolean isTablet();
    static native boolean isTabletFromNativeThread();
    static native void openUrl(String url);
    static native void openUrlWithInvalidUtf8();
    static native void onRateMePressed();
    static native boolean openYesNoDialog(int id, String message, String title, String no, String yes, String cancel);
    static native boolean isDialogPending();
    // "id:answer" of every answer the test observer heard, joined by ";".
    static native String dialogAnswers();
    static native void sendEmail(String to, String[] extraRecipients, String subject, String body);
    static native void init(String storeLink);
    static native void shareGameScoreFacebook(String text);
    static native void openGooglePlusPage(String link);
    static native boolean isGalaxyS2();
    static native boolean isPaused();
}
