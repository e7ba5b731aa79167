#pragma once
// A shared library opened the first time something needs it instead of being
// linked, its functions found by name: what a program does not use at start
// is not loaded at start. A library or a function that is missing gives one
// log line, with the module's tag and what goes without it.
namespace engine {

class LateLibrary {
public:
    // module: the log tag; without: what happens when it is missing ("sound stays silent").
    LateLibrary(const char* file, const char* module, const char* without)
        : file_(file), module_(module), without_(without) {}

    // False (logged) when the library cannot be opened. It stays open for
    // the life of the process (a library that started threads is not safely
    // unloaded).
    bool open();
    // False (logged) when the library lacks the function.
    template <class Fn>
    bool find(const char* name, Fn& out) {
        out = reinterpret_cast<Fn>(lookUp(name));
        return out != nullptr;
    }

private:
    void* lookUp(const char* name);

    const char* file_;
    const char* module_;
    const char* without_;
    void* handle_ = nullptr;
};

} // namespace engine
