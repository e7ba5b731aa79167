// The library's entry: JNI_OnLoad finds the Java host's classes, registers
// the natives they declare and installs the JNI host behind game_services.
// The host calls the natives on the game thread (as GLSurfaceView.queueEvent
// does), since the game runs on that thread alone.
#include "engine/base/Log.h"
#include "platform_services/game_services.h"
#include "platform_services/jni/JniHost.h"

#include <jni.h>

#include <iterator>
#include <memory>

namespace {

// The Java host's classes; the app's Java side lives in this package.
constexpr const char* kActivityClass = "com/orlembo/lettrova/HostActivity";
constexpr const char* kHelperClass = "com/orlembo/lettrova/HostHelper";

// Global references to the host's classes, alive until the library unloads.
// Plain pointers, so nothing runs at process exit when the VM may be gone.
struct Binding {
    jclass activity = nullptr;
    jclass helper = nullptr;
};
Binding binding;

void JNICALL setPaused(JNIEnv*, jclass, jboolean paused) { game_services::set_paused(paused == JNI_TRUE); }

jstring JNICALL developerTitle(JNIEnv* env, jclass) {
    return game_services::toJavaString(env, game_services::developer_title());
}

void JNICALL onLaunch(JNIEnv*, jclass) {}

void JNICALL nativeSetYesNoDialogResult(JNIEnv*, jclass, jint result) {
    game_services::set_yes_no_dialog_result(static_cast<int>(result));
}

jclass findClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (local == nullptr) {
        env->ExceptionClear();
        engine::logWarning("jni", "class %s is missing; its methods do nothing", name);
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// One at a time, so a native the class does not declare leaves the others working.
void registerNatives(JNIEnv* env, jclass cls, const char* className, const JNINativeMethod* methods,
                     std::size_t count) {
    if (cls == nullptr) return;
    for (std::size_t i = 0; i < count; ++i) {
        if (env->RegisterNatives(cls, &methods[i], 1) != JNI_OK) {
            env->ExceptionClear();
            engine::logWarning("jni", "%s does not declare native %s %s", className, methods[i].name, methods[i].signature);
        }
    }
}

// JNINativeMethod's fields are char* in older jni.h.
char* text(const char* literal) { return const_cast<char*>(literal); }

} // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;

    binding.activity = findClass(env, kActivityClass);
    binding.helper = findClass(env, kHelperClass);

    const JNINativeMethod activityNatives[] = {
        {text("setPaused"), text("(Z)V"), reinterpret_cast<void*>(&setPaused)},
        {text("developerTitle"), text("()Ljava/lang/String;"), reinterpret_cast<void*>(&developerTitle)},
        {text("onLaunch"), text("()V"), reinterpret_cast<void*>(&onLaunch)},
    };
    const JNINativeMethod helperNatives[] = {
        {text("nativeSetYesNoDialogResult"), text("(I)V"), reinterpret_cast<void*>(&nativeSetYesNoDialogResult)},
    };
    registerNatives(env, binding.activity, kActivityClass, activityNatives, std::size(activityNatives));
    registerNatives(env, binding.helper, kHelperClass, helperNatives, std::size(helperNatives));

    game_services::set_host(std::make_unique<game_services::JniHost>(vm, binding.activity, binding.helper));
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    game_services::set_host(nullptr);
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return;
    if (binding.activity != nullptr) env->DeleteGlobalRef(binding.activity);
    if (binding.helper != nullptr) env->DeleteGlobalRef(binding.helper);
    binding = Binding{};
}
