// What a host hands the game: the stage and the platform services. The browser host and the
// headless host each fill one in; the game never knows which one runs it.
#pragma once

namespace rt {

class Stage;
class Library;
class SoundSystem;
class LocalStorage;
class Clock;
class Random;
class Timers;
class PageBridge;

// How far the host has loaded the game's files. Both hosts load everything before the game
// starts, so `complete` is set from the first frame on; a total of 0 means "not known yet".
struct LoadProgress {
    double bytesLoaded = 0;
    double bytesTotal = 0;
    bool complete = false;
};

struct HostServices {
    Stage* stage = nullptr;
    Library* library = nullptr;
    SoundSystem* sound = nullptr;
    LocalStorage* storage = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    Timers* timers = nullptr;
    PageBridge* page = nullptr;
    const LoadProgress* loading = nullptr;
};

}  // namespace rt
