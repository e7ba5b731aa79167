// settings_probe DIR [OP...]: opens the store in DIR, applies each OP with a
// flush after it, prints the store as one line of JSON and exits without
// releasing the store (as a killed app would); the status is 1 when a flush
// failed. OPs:
//   bool:KEY=true|false  int:KEY=N  float:KEY=X  string:KEY=TEXT
//   inc:KEY=N   adds N to the counter KEY
//   ready:PATH  makes the file PATH (the store is open)
//   wait:PATH   waits until the file PATH exists (at most ten seconds)
//   crash   the flush after the next OP stops after the temporary file, and
//           the process ends there
#include "engine/base/Log.h"
#include "engine/services/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    engine::setLogToStderr(false);
    engine::SettingsStore& store = engine::SettingsStore::get();
    store.open(argv[1]);
    bool crash = false;
    bool failed = false;
    for (int i = 2; i < argc; ++i) {
        const std::string op = argv[i];
        if (op == "crash") {
            crash = true;
            continue;
        }
        if (op.starts_with("ready:")) {
            std::fclose(std::fopen(op.substr(6).c_str(), "w"));
            continue;
        }
        if (op.starts_with("wait:")) {
            for (int tries = 0; tries < 2000 && ::access(op.substr(5).c_str(), F_OK) != 0; ++tries) ::usleep(5000);
            continue;
        }
        const size_t colon = op.find(':');
        const size_t equals = op.find('=');
        if (colon == std::string::npos || equals == std::string::npos || equals < colon) return 2;
        const std::string type = op.substr(0, colon);
        const std::string key = op.substr(colon + 1, equals - colon - 1);
        const std::string value = op.substr(equals + 1);
        if (type == "bool") store.setBool(key, value == "true");
        else if (type == "int") store.setInt(key, std::stoi(value));
        else if (type == "float") store.setFloat(key, std::stof(value));
        else if (type == "string") store.setString(key, value);
        else if (type == "inc") store.increment(key, std::stoi(value));
        else return 2;
        if (crash) {
            store.stopNextFlushBeforeRename();
            store.flush();
            _exit(0);
        }
        if (!store.flush()) failed = true;
    }
    std::printf("%s\n", store.snapshot().dump().c_str());
    return failed ? 1 : 0;
}
