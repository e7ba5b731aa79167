#pragma once
// The Java host reached through JNI: every Host method is a static method of
// HostActivity or HostHelper. A method the Java class lacks (or a class that
// is missing) is reported as missing; a Java exception is logged and cleared.
#include "platform_services/Host.h"

#include <jni.h>

#include <set>
#include <string>
#include <variant>
#include <vector>

namespace game_services {

// Strings both ways: UTF-8 on the native side, Java strings on the other.
// Invalid UTF-8 is replaced, never passed on (NewStringUTF takes only
// modified UTF-8).
jstring toJavaString(JNIEnv* env, const std::string& text);
std::string fromJavaString(JNIEnv* env, jstring text);

class JniHost : public Host {
public:
    // The classes are global references the caller keeps alive; either may be
    // null when the host lacks it.
    JniHost(JavaVM* vm, jclass activity, jclass helper);

    std::optional<int> isTablet() override;
    bool openUrl(const std::string& url) override;
    bool logEvent(const std::string& name) override;
    bool rateMe() override;
    bool sendEmail(const std::string& to, const std::vector<std::string>& extraRecipients, const std::string& subject,
                   const std::string& body, const std::string& attachment) override;
    bool openGooglePlusPage(const std::string& link) override;
    bool showDialogYesNo(const std::string& message, const std::string& title, const std::string& no,
                         const std::string& yes, const std::string& cancel) override;
    bool facebookPostWall(const std::string& text, const std::string& link, const std::string& title,
                          const std::string& caption, const std::string& description,
                          const std::string& picture) override;
    std::optional<std::string> getDeviceModel() override;

    using Arg = std::variant<std::string, std::vector<std::string>>;

private:
    class Call;
    // A static void method with string and string-array arguments; false
    // when it is missing or threw.
    bool callVoid(jclass cls, const char* className, const char* name, const char* signature,
                  const std::vector<Arg>& args);
    // Null when the class or the method is missing (logged once per method).
    jmethodID method(JNIEnv* env, jclass cls, const char* className, const char* name, const char* signature);

    JavaVM* vm_;
    jclass activity_;
    jclass helper_;
    std::set<std::string> reportedMissing_;
};

} // namespace game_services
