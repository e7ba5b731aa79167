package com.orlembo.lettrova;

import java.util.Arrays;
import java.util.List;
import java.util.Objects;

// Runs game_services against the Java test host in a real JVM and checks
// both directions: the host methods the native side calls (names,
// signatures, arguments) and the natives the host calls.
//   java -Dlettrova.jni=<lettrova_jni> -Dlettrova.driver=<driver> ... HostTest full|missing
// "full" runs against the complete host, "missing" against a host whose
// classes lack some methods (its classes come first on the class path).
public final class HostTest {
    private static int passed;
    private static int failed;

    private HostTest() {}

    private static void check(boolean ok, String what) {
        if (ok) {
            passed++;
        } else {
            failed++;
            System.out.println("FAILED: " + what);
        }
    }

    private static void expectCalls(String what, Object[]... expected) {
        List<HostLog.Call> calls = HostLog.take();
        boolean same = calls.size() == expected.length;
        for (int i = 0; same && i < expected.length; i++) {
            Object[] want = expected[i];
            HostLog.Call call = calls.get(i);
            same = call.method.equals(want[0])
                && Arrays.deepEquals(call.args, Arrays.copyOfRange(want, 1, want.length));
        }
        check(same, what + ": expected " + Arrays.deepToString(expected) + ", got " + calls);
    }

    private static Object[] call(Object... methodAndArgs) {
        return methodAndArgs;
    }

    // Each native entry point must exist as a static native of its class.
    private static void checkNativeDeclared(Class<?> cls, String name, Class<?> result, Class<?>... params) {
        try {
            var method = cls.getDeclaredMethod(name, params);
            int modifiers = method.getModifiers();
            check(java.lang.reflect.Modifier.isStatic(modifiers) && java.lang.reflect.Modifier.isNative(modifiers)
                    && method.getReturnType() == result,
                cls.getSimpleName() + "." + name + " is a static native with the right result");
        } catch (NoSuchMethodException e) {
            check(false, cls.getSimpleName() + "." + name + " is declared");
        }
    }

    private static void dialogRoundTrip() {
        check(NativeTestDriver.openYesNoDialog(7, "Rate us?", "Rating", "Later", "Yes", "Never"), "dialog opens");
        expectCalls("dialog texts in order", call("showDialogYesNo", "Rate us?", "Rating", "Later", "Yes", "Never"));
        check(!NativeTestDriver.openYesNoDialog(8, "Again?", "t", "n", "y", "c"), "second dialog refused while pending");
        expectCalls("refused dialog reaches no host");
        HostHelper.nativeSetYesNoDialogResult(1);
        check(NativeTestDriver.dialogAnswers().equals("7:1"), "answer reaches the observer: " + NativeTestDriver.dialogAnswers());
        check(!NativeTestDriver.isDialogPending(), "nothing pending after the answer");
        HostHelper.nativeSetYesNoDialogResult(0);
        check(NativeTestDriver.dialogAnswers().equals("7:1"), "a second answer is dropped");
        check(!NativeTestDriver.openYesNoDialog(9, "", "t", "n", "y", "c"), "empty message shows nothing");
        expectCalls("empty message reaches no host");
    }

    private static void runFull() {
        check("Orlembo".equals(HostActivity.developerTitle()), "developerTitle is Orlembo");
        HostActivity.onLaunch();
        checkNativeDeclared(HostActivity.class, "setPaused", void.class, boolean.class);
        checkNativeDeclared(HostActivity.class, "developerTitle", String.class);
        checkNativeDeclared(HostActivity.class, "onLaunch", void.class);
        checkNativeDeclared(HostHelper.class, "nativeSetYesNoDialogResult", void.class, int.class);

        for (int[] answer : new int[][] {{1, 1}, {0, 0}, {2, 0}, {-1, 0}}) {
            HostActivity.tabletAnswer = answer[0];
            check(NativeTestDriver.isTablet() == (answer[1] == 1), "isTablet " + answer[0]);
            expectCalls("isTablet asks the host", call("isTablet"));
        }

        HostActivity.tabletAnswer = 1;
        check(NativeTestDriver.isTabletFromNativeThread(), "isTablet from a native thread");
        expectCalls("a native thread reaches the host", call("isTablet"));

        String link = "https://www.orlembo.example/caf\u00e9/\uD83D\uDE00?a=1&b=2";
        NativeTestDriver.openUrl(link);
        expectCalls("openUrl keeps the link exactly, beyond the BMP too", call("openUrl", link));
        NativeTestDriver.openUrlWithInvalidUtf8();
        expectCalls("invalid UTF-8 arrives replaced", call("openUrl", "https://x.example/\uFFFD\uFFFD"));
        NativeTestDriver.openUrl(null);
        expectCalls("null url does nothing");

        NativeTestDriver.onRateMePressed();
        expectCalls("rating logs then opens the page", call("logEvent", "rate_me_pressed"), call("rateMe"));

        dialogRoundTrip();

        NativeTestDriver.sendEmail("", new String[] {"support@orlembo.example", "b@x.example"}, "Subject \u00e9",
            "Hi,<br/><strong>x</strong>");
        expectCalls("sendEmail arguments",
            call("sendEmail", "", new String[] {"support@orlembo.example", "b@x.example"}, "Subject \u00e9",
                "Hi,<br/><strong>x</strong>", ""));
        NativeTestDriver.sendEmail("to@x.example", new String[0], "s", "");
        expectCalls("sendEmail without extra recipients passes an empty array",
            call("sendEmail", "to@x.example", new String[0], "s", "", ""));

        NativeTestDriver.init("https://store.example/lettrova");
        NativeTestDriver.shareGameScoreFacebook("I came across Lettrova");
        expectCalls("wall post: six strings in order",
            call("facebookPostWall", "I came across Lettrova", "https://store.example/lettrova", "Lettrova",
                System.getProperty("lettrova.caption"),
                "Get Lettrova on Google Play. See screenshots and ratings, and read customer reivews",
                System.getProperty("lettrova.picture")));

        NativeTestDriver.openGooglePlusPage("https://plus.example/+Orlembo");
        expectCalls("Google+ page", call("openGooglePlusPage", "https://plus.example/+Orlembo"));

        HostHelper.deviceModel = "";
        check(!NativeTestDriver.isGalaxyS2(), "empty model is no Galaxy S2");
        check(!NativeTestDriver.isGalaxyS2(), "empty model again");
        expectCalls("an empty model is asked again", call("getDeviceModel"), call("getDeviceModel"));
        HostHelper.deviceModel = "GT-I9100";
        check(NativeTestDriver.isGalaxyS2(), "GT-I9100 is a Galaxy S2");
        HostHelper.deviceModel = "SM-G900F";
        check(NativeTestDriver.isGalaxyS2(), "the model stays cached");
        expectCalls("a named model is asked once", call("getDeviceModel"));

        check(!NativeTestDriver.isPaused(), "not paused at start");
        HostActivity.setPaused(true);
        check(NativeTestDriver.isPaused(), "setPaused(true) pauses");
        HostActivity.setPaused(false);
        check(!NativeTestDriver.isPaused(), "setPaused(false) resumes");
    }

    private static void runMissing() {
        check(!NativeTestDriver.isTablet(), "missing isTablet yields false");
        NativeTestDriver.openUrl("https://www.orlembo.example/");
        expectCalls("missing isTablet and openUrl do nothing");

        NativeTestDriver.onRateMePressed();
        expectCalls("a throwing rateMe is still called", call("logEvent", "rate_me_pressed"), call("rateMe"));
        NativeTestDriver.openGooglePlusPage("https://plus.example/+Orlembo");
        expectCalls("the host works on after an exception", call("openGooglePlusPage", "https://plus.example/+Orlembo"));

        check(!NativeTestDriver.isGalaxyS2(), "missing getDeviceModel yields false");
        NativeTestDriver.shareGameScoreFacebook("text");
        expectCalls("a wall post of the wrong signature is not called");

        HostActivity.setPaused(true);
        check(NativeTestDriver.isPaused(), "setPaused registered although developerTitle is not declared");
        HostActivity.setPaused(false);
        dialogRoundTrip();
    }

    public static void main(String[] args) {
        String mode = args.length > 0 ? args[0] : "full";
        System.load(Objects.requireNonNull(System.getProperty("lettrova.jni"), "-Dlettrova.jni"));
        System.load(Objects.requireNonNull(System.getProperty("lettrova.driver"), "-Dlettrova.driver"));
        try {
            if (mode.equals("missing")) {
                runMissing();
            } else {
                runFull();
            }
        } catch (Throwable t) {
            failed++;
            System.out.println("FAILED: " + t);
            t.printStackTrace(System.out);
        }
        System.out.println("host test, " + mode + " host");
        System.out.println("HostTest: " + passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
