package com.orlembo.lettrova;

// A host helper without getDeviceModel and with a wrongly typed wall post
// (five strings), which the native side must not call.
public final class HostHelper {
    private HostHelper() {}

    public static void showDialogYesNo(String message, String title, String no, String yes, String cancel) {
        HostLog.record("showDialogYesNo", message, title, no, yes, cancel);
    }

    public static void facebookPostWall(String text, String link, String title, String caption, String description) {
        HostLog.record("facebookPostWall", text, link, title, caption, description);
    }

    public static native void nativeSetYesNoDialogResult(int result);
}
