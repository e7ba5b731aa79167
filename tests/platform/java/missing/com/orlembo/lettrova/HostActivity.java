package com.orlembo.lettrova;

// A host activity of an older app version: no isTablet, no openUrl, no
// developerTitle native, and a rateMe that throws.
public final class HostActivity {
    private HostActivity() {}

    public static void logEvent(String name) {
        HostLog.record("logEvent", name);
    }

    public static void rateMe() {
        HostLog.record("rateMe");
        throw new IllegalStateException("no store on this device");
    }

    public static void sendEmail(String to, String[] extraRecipients, String subject, String body, String attachment) {
        HostLog.record("sendEmail", to, extraRecipients, subject, body, attachment);
    }

    public static void openGooglePlusPage(String link) {
        HostLog.record("openGooglePlusPage", link);
    }

    public static native void setPaused(boolean paused);

    public static native void onLaunch();
}
