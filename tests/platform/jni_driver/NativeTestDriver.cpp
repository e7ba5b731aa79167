// The natives of com.orlembo.lettrova.NativeTestDriver: each calls one
// game_services operation inside lettrova_jni, which this library links, so
// both share one facade.
#include "platform_services/game_services.h"
#include "platform_services/jni/JniHost.h"

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using game_services::fromJavaString;

// Keeps the answers as text in the order they arrive, one id:answer entry each: answer 1 for
// dialog 7 and then 0 for dialog 8 read "7:1;8:0". Nothing clears the string, so it grows for as
// long as the library stays loaded.
struct RecordingObserver : game_services::ui_dialog_observer {
    std::string answers;
    void ui_on_yes_no_dialog(unsigned id, int answer) override {
        if (!answers.empty()) answers += ';';
        answers += std::to_string(id) + ":" + std::to_string(answer);
    }
};

// The static is built on first use and outlives each native call, so the pointer handed over in
// openYesNoDialog stays valid after that call returns, and dialogAnswers reads the very same
// object.
RecordingObserver& observer() {
    static RecordingObserver recording;
    return recording;
}

// A null array gives an empty list; otherwise the order of the elements is kept.
std::vector<std::string> fromJavaArray(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> items;
    const jsize length = array != nullptr ? env->GetArrayLength(array) : 0;
    for (jsize i = 0; i < length; ++i) {
        auto item = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        items.push_back(fromJavaString(env, item));
        // Local references would otherwise pile up until the native returns to Java; this keeps at
        // most one element's reference alive, however long the array.
        env->DeleteLocalRef(item);
    }
    return items;
}

} // namespace

// Without its own JNI_OnLoad the JVM would find lettrova_jni's through this
// library's dependencies and run it a second time.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*) { return JNI_VERSION_1_6; }

// Builds the symbol the JVM looks up from the package, class and method, so renaming any of them
// in Java needs the same change here.
#define DRIVER(result, name) extern "C" JNIEXPORT result JNICALL Java_com_orlembo_lettrova_NativeTestDriver_##name

DRIVER(jboolean, isTablet)(JNIEnv*, jclass) { return game_services::is_tablet(); }

// From a thread the JVM does not know: the host call attaches it for the call.
DRIVER(jboolean, isTabletFromNativeThread)(JNIEnv*, jclass) {
    bool tablet = false;
    // The lambda writes to a local by reference, which the immediate join makes sound: the write
    // is finished before tablet is read.
    std::thread([&] { tablet = game_services::is_tablet(); }).join();
    return tablet;
}

DRIVER(void, openUrl)(JNIEnv* env, jclass, jstring url) {
    // A Java null goes on as a null C string instead of being converted, so the facade's own
    // answer to a null pointer is what runs.
    if (url == nullptr) {
        game_services::open_url(static_cast<const char*>(nullptr));
        return;
    }
    game_services::open_url(fromJavaString(env, url));
}

// Bytes that are no UTF-8 at all, as a damaged asset could hold.
DRIVER(void, openUrlWithInvalidUtf8)(JNIEnv*, jclass) { game_services::open_url("https://x.example/\xff\xc3"); }

DRIVER(void, onRateMePressed)(JNIEnv*, jclass) { game_services::on_rate_me_pressed(); }

DRIVER(jboolean, openYesNoDialog)
(JNIEnv* env, jclass, jint id, jstring message, jstring title, jstring no, jstring yes, jstring cancel) {
    // The returned value is not the user's answer, which reaches observer() separately. A negative
    // id wraps in the cast: -1 is recorded as 4294967295.
    return game_services::open_yes_no_dialog(static_cast<unsigned>(id), &observer(), fromJavaString(env, message),
                                             fromJavaString(env, title), fromJavaString(env, no),
                                             fromJavaString(env, yes), fromJavaString(env, cancel));
}

DRIVER(jboolean, isDialogPending)(JNIEnv*, jclass) { return game_services::is_yes_no_dialog_pending(); }

DRIVER(jstring, dialogAnswers)(JNIEnv* env, jclass) {
    // Reading does not reset the record, so a later call also returns the earlier answers.
    return game_services::toJavaString(env, observer().answers);
}

DRIVER(void, sendEmail)(JNIEnv* env, jclass, jstring to, jobjectArray extra, jstring subject, jstring body) {
    game_services::email_info info;
    info.to = fromJavaString(env, to);
    info.extra_recipients = fromJavaArray(env, extra);
    info.subject = fromJavaString(env, subject);
    info.body = fromJavaString(env, body);
    game_services::send_email(info);
}

DRIVER(void, init)(JNIEnv* env, jclass, jstring storeLink) {
    game_services::init(game_services::init_info{fromJavaString(env, storeLink)});
}

DRIVER(void, shareGameScoreFacebook)(JNIEnv* env, jclass, jstring text) {
    game_services::share_game_score_facebook(fromJavaString(env, text));
}

DRIVER(void, openGooglePlusPage)(JNIEnv* env, jclass, jstring link) {
    game_services::open_google_plus_page(fromJavaString(env, link));
}

DRIVER(jboolean, isGalaxyS2)(JNIEnv*, jclass) { return game_services::is_galaxy_s2(); }

DRIVER(jboolean, isPaused)(JNIEnv*, jclass) { return game_services::is_paused(); }
