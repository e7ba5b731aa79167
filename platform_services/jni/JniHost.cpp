/*
 * Carries each host call into a static Java method and brings the result back as a C++ value. A
 * call opens a Call scope for the environment and local references, looks the method up by name
 * and signature, converts the arguments, invokes it and clears any Java exception before leaving.
 * The void methods share one path through callVoid, while the two queries repeat its steps because
 * they read a return value. Failure at any step becomes false or an empty optional, which the
 * facade treats as a missing method.
 */
#include "platform_services/jni/JniHost.h"

#include "engine/base/Log.h"

#include <utf8.h>


namespace game_services {
namespace {

// Short names for log lines and for the record of missing methods; the lookup itself uses the
// jclass references.
constexpr const char* kActivity = "HostActivity";
constexpr const char* kHelper = "HostHelper";

// NewStringUTF reads modified UTF-8, which spells NUL and characters beyond
// U+FFFF differently; such text goes through UTF-16 instead.
bool isModifiedUtf8Safe(const std::string& text) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0 || c >= 0xf0) return false;
    }
    return true;
}

// Returns null with a Java exception pending when the class or the array cannot be had. An empty
// list gives an array of length zero, not null.
jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& items) {
    jclass stringClass = env->FindClass("java/lang/String");
    if (stringClass == nullptr) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(items.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    if (array == nullptr) return nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        jstring item = toJavaString(env, items[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), item);
        // Released at once, so a long recipient list does not fill the local frame; the array
        // keeps its own reference to the item.
        env->DeleteLocalRef(item);
    }
    return array;
}

} // namespace

jstring toJavaString(JNIEnv* env, const std::string& text) {
    // Repair has to come first: isModifiedUtf8Safe relies on valid input, and utf8to16 throws on
    // anything else.
    const std::string valid = utf8::is_valid(text.begin(), text.end()) ? text : utf8::replace_invalid(text);
    if (isModifiedUtf8Safe(valid)) return env->NewStringUTF(valid.c_str());
    const std::u16string wide = utf8::utf8to16(valid);
    // The length counts UTF-16 units, not characters, so U+1F600 takes two. Passing it explicitly
    // also keeps embedded NULs.
    return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

// Reads UTF-16 instead of Java's modified UTF-8, which would need its own decoding. A null
// reference gives an empty string.
std::string fromJavaString(JNIEnv* env, jstring text) {
    if (text == nullptr) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(wide.data()));
    // Java strings may hold lone surrogates; they become U+FFFD.
    std::string out;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c >= 0xd800 && c <= 0xdbff && i + 1 < wide.size() && wide[i + 1] >= 0xdc00 && wide[i + 1] <= 0xdfff) {
            // Joins a pair and steps over its second half. For d83d de00: 0x3d << 10 is 0xf400,
            // plus 0x10000 and 0x200 gives U+1F600.
            c = 0x10000 + ((c - 0xd800) << 10) + (wide[++i] - 0xdc00);
        } else if (c >= 0xd800 && c <= 0xdfff) {
            // utf8::append throws on a surrogate code point, so a lone half must be replaced
            // before it gets there.
            c = 0xfffd;
        }
        utf8::append(c, std::back_inserter(out));
    }
    return out;
}

// One call into Java: the thread attached for its length when it was not,
// and a local frame that frees every local reference the call made.
class JniHost::Call {
public:
    explicit Call(JavaVM* vm) : vm_(vm) {
        const jint got = vm_->GetEnv(reinterpret_cast<void**>(&env_), JNI_VERSION_1_6);
        if (got == JNI_EDETACHED) {
            // attached_ is set only when this object did the attaching, so the destructor leaves a
            // thread that was already attached as it was.
            attached_ = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK;
            if (!attached_) env_ = nullptr;
        } else if (got != JNI_OK) {
            env_ = nullptr;
        }
        if (env_ == nullptr) {
            engine::logWarning("jni", "no Java environment on this thread");
            return;
        }
        // Room for 16 references covers the largest call, the six strings of facebookPostWall.
        // PushLocalFrame leaves an exception pending when it fails, hence the clear below.
        framed_ = env_->PushLocalFrame(16) == 0;
        if (!framed_) {
            env_->ExceptionClear();
            engine::logWarning("jni", "out of Java local references");
        }
    }
    ~Call() {
        // The frame goes before the detach, since the environment is valid only while the thread
        // is attached. Every local reference dies here, so results must be copied into C++ values
        // while the Call is alive.
        if (framed_) env_->PopLocalFrame(nullptr);
        if (attached_) vm_->DetachCurrentThread();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    // Null when either the environment or the frame is lacking, so callers have a single check to
    // make. threw may be used only after this gave a non-null result.
    JNIEnv* env() const { return framed_ ? env_ : nullptr; }

    // Logs and clears an exception the Java method threw; true when it did.
    bool threw(const char* className, const char* name) const {
        if (!env_->ExceptionCheck()) return false;
        engine::logWarning("jni", "%s.%s threw an exception", className, name);
        env_->ExceptionDescribe(); // prints and clears
        env_->ExceptionClear();
        return true;
    }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
    bool framed_ = false;
};

namespace {

// The arguments must match the method's signature in number, order and kind: the JNI call reads as
// many values as the signature names and checks none of them.
bool invokeVoid(JNIEnv* env, jclass cls, jmethodID id, const std::vector<JniHost::Arg>& args) {
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (const auto* text = std::get_if<std::string>(&args[i])) {
            values[i].l = toJavaString(env, *text);
        } else {
            values[i].l = toJavaArray(env, std::get<std::vector<std::string>>(args[i]));
        }
        if (values[i].l == nullptr) return false; // out of memory; the exception is pending
    }
    env->CallStaticVoidMethodA(cls, id, values.data());
    return true;
}

} // namespace

JniHost::JniHost(JavaVM* vm, jclass activity, jclass helper) : vm_(vm), activity_(activity), helper_(helper) {}

// Looked up anew on each call. The failed lookup's exception must be cleared, as few JNI functions
// may run while one is pending. The report key is class and name without the signature, for
// example "HostActivity.rateMe", and insert says whether it is new.
jmethodID JniHost::method(JNIEnv* env, jclass cls, const char* className, const char* name, const char* signature) {
    jmethodID id = cls != nullptr ? env->GetStaticMethodID(cls, name, signature) : nullptr;
    if (id == nullptr) {
        env->ExceptionClear(); // NoSuchMethodError: the host has no such method
        if (reportedMissing_.insert(std::string(className) + "." + name).second) {
            engine::logWarning("jni", "%s.%s %s is missing; the call does nothing", className, name, signature);
        }
    }
    return id;
}

bool JniHost::callVoid(jclass cls, const char* className, const char* name, const char* signature,
                       const std::vector<Arg>& args) {
    Call call(vm_);
    JNIEnv* env = call.env();
    if (env == nullptr) return false;
    jmethodID id = method(env, cls, className, name, signature);
    if (id == nullptr) return false;
    const bool made = invokeVoid(env, cls, id, args);
    // threw is asked first so that it also clears the exception left by a failed argument
    // conversion; testing made first would skip it.
    return !call.threw(className, name) && made;
}

std::optional<int> JniHost::isTablet() {
    Call call(vm_);
    JNIEnv* env = call.env();
    if (env == nullptr) return std::nullopt;
    jmethodID id = method(env, activity_, kActivity, "isTablet", "()I");
    if (id == nullptr) return std::nullopt;
    const jint answer = env->CallStaticIntMethod(activity_, id);
    // Checked before the answer is used, because the returned value means nothing after an
    // exception.
    if (call.threw(kActivity, "isTablet")) return std::nullopt;
    return static_cast<int>(answer);
}

// True says that the Java method ran without throwing, not that a page was opened; the same holds
// for the other void calls.
bool JniHost::openUrl(const std::string& url) {
    return callVoid(activity_, kActivity, "openUrl", "(Ljava/lang/String;)V", {url});
}

bool JniHost::logEvent(const std::string& name) {
    return callVoid(activity_, kActivity, "logEvent", "(Ljava/lang/String;)V", {name});
}

bool JniHost::rateMe() { return callVoid(activity_, kActivity, "rateMe", "()V", {}); }

bool JniHost::sendEmail(const std::string& to, const std::vector<std::string>& extraRecipients,
                        const std::string& subject, const std::string& body, const std::string& attachment) {
    return callVoid(activity_, kActivity, "sendEmail",
                    "(Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    {to, extraRecipients, subject, body, attachment});
}

bool JniHost::openGooglePlusPage(const std::string& link) {
    return callVoid(activity_, kActivity, "openGooglePlusPage", "(Ljava/lang/String;)V", {link});
}

// All five are strings, so the signature would not reveal two swapped ones; the order here must be
// that of the Java method.
bool JniHost::showDialogYesNo(const std::string& message, const std::string& title, const std::string& no,
                              const std::string& yes, const std::string& cancel) {
    return callVoid(helper_, kHelper, "showDialogYesNo",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                    {message, title, no, yes, cancel});
}

bool JniHost::facebookPostWall(const std::string& text, const std::string& link, const std::string& title,
                               const std::string& caption, const std::string& description,
                               const std::string& picture) {
    return callVoid(helper_, kHelper, "facebookPostWall",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
                    "Ljava/lang/String;)V",
                    {text, link, title, caption, description, picture});
}

std::optional<std::string> JniHost::getDeviceModel() {
    Call call(vm_);
    JNIEnv* env = call.env();
    if (env == nullptr) return std::nullopt;
    jmethodID id = method(env, helper_, kHelper, "getDeviceModel", "()Ljava/lang/String;");
    if (id == nullptr) return std::nullopt;
    auto model = static_cast<jstring>(env->CallStaticObjectMethod(helper_, id));
    if (call.threw(kHelper, "getDeviceModel")) return std::nullopt;
    // A null Java string becomes an empty model rather than a missing one; is_galaxy_s2 treats
    // both as not yet known.
    return fromJavaString(env, model);
}

} // namespace game_services
