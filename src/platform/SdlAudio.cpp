#include "SdlAudio.h"

#include <dlfcn.h>

namespace {

template<typename Function>
bool resolve(void *library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library stays loaded for the rest of the run.
const SdlAudio *load()
{
    static SdlAudio functions;
    void *library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    const bool complete = resolve(library, "SDL_SetHint", functions.SetHint)
        && resolve(library, "SDL_Init", functions.Init) && resolve(library, "SDL_Quit", functions.Quit)
        && resolve(library, "SDL_OpenAudioDevice", functions.OpenAudioDevice)
        && resolve(library, "SDL_CloseAudioDevice", functions.CloseAudioDevice)
        && resolve(library, "SDL_PauseAudioDevice", functions.PauseAudioDevice)
        && resolve(library, "SDL_GetAudioDeviceStatus", functions.GetAudioDeviceStatus)
        && resolve(library, "SDL_QueueAudio", functions.QueueAudio)
        && resolve(library, "SDL_ClearQueuedAudio", functions.ClearQueuedAudio)
        && resolve(library, "SDL_RWFromConstMem", functions.RWFromConstMem)
        && resolve(library, "SDL_LoadWAV_RW", functions.LoadWAV_RW)
        && resolve(library, "SDL_FreeWAV", functions.FreeWAV)
        && resolve(library, "SDL_BuildAudioCVT", functions.BuildAudioCVT)
        && resolve(library, "SDL_ConvertAudio", functions.ConvertAudio)
        && resolve(library, "SDL_TLSCleanup", functions.TLSCleanup);
    return complete ? &functions : nullptr;
}

} // namespace

const SdlAudio *sdlAudio()
{
    static const SdlAudio *const functions = load();
    return functions;
}
