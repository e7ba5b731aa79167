package com.orlembo.lettrova;

// The activity side of the test host: the static methods the native side
// calls, and the natives it registers.
public final class HostActivity {
    public static int tabletAnswer = 1;

    private HostActivity() {}

    public static int isTablet() {
        HostLog.record("isTablet");
        return tabletAnswer;
    }

    public static void openUrl(String url) {
        HostLog.record("openUrl", url);
    }

    public static void logEvent(String name) {
        HostLog.record("logEvent", name);
    }

    public static void rateMe() {
        HostLog.record("rateMe");
    }

    public static void sendEmail(String to, String[] extraRecipients, String subject, String body, String attachment) {
        HostLog.record("sendEmail", to, extraRecipients, subject, body, attachment);
    }

    public static void openGooglePlusPage(String link) {
        HostLog.record("openGooglePlusPage", link);
    }

    public static native void setPaused(boolean paused);

    public static native String developerTitle();

    public static native void onLaunch();
}
