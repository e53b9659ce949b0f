#pragma once

#include <SDL.h>

// The SDL2 functions the sound uses. SDL is loaded when first asked for, by the worker
// thread that opens the device, instead of being linked: it brings some thirty libraries
// along (sound servers, codecs, window systems), which would otherwise all be loaded and
// relocated before the first frame.
struct SdlAudio
{
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_Init) Init;
    decltype(&SDL_Quit) Quit;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_GetAudioDeviceStatus) GetAudioDeviceStatus;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
    decltype(&SDL_TLSCleanup) TLSCleanup;
};

// Loads SDL2 on the first call, from any thread; null when it cannot be loaded, and
// then the program stays silent.
const SdlAudio *sdlAudio();
