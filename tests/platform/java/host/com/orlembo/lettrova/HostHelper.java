package com.orlembo.lettrova;

// The helper side of the test host: dialog, wall post, device model, and the
// dialog-result native.
public final class HostHelper {
    public static String deviceModel = "GT-I9100";

    private HostHelper() {}

    public static void showDialogYesNo(String message, String title, String no, String yes, String cancel) {
        HostLog.record("showDialogYesNo", message, title, no, yes, cancel);
    }

    public static void facebookPostWall(String text, String link, String title, String caption, String description,
                                        String picture) {
        HostLog.record("facebookPostWall", text, link, title, caption, description, picture);
    }

    public static String getDeviceModel() {
        HostLog.record("getDeviceModel");
        return deviceModel;
    }

    public static native void nativeSetYesNoDialogResult(int result);
}
