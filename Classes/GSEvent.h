#pragma once
// A named happening of a widget, delivered by value to the callbacks that
// listeners registered for its name. The sender is the widget's dispatcher
// part; a receiver turns it back into the widget with a dynamic_cast.
#include <string>

class GSEventDispatcher;

struct GSEvent {
    GSEventDispatcher* sender = nullptr;
    std::string name;
};
