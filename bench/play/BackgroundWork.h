#pragma once
// Real play gives the music and ambient clips made on worker threads seconds to finish; a
// benchmark runs its frames far faster. Before it counts, it waits for those makes, lets the game
// take the finished ones up over a frame or two (a finished track starts the making of the next)
// and waits again, so the makers' threads do not run into what it measures.
#include "engine/audio/AudioClipRegistry.h"

namespace benchplay {

template <class Step>
void SettleBackgroundWork(Step&& step) {
    engine::AudioClipRegistry::WaitForBackgroundMakes();
    for (int i = 0; i < 2; ++i) {
        step();
        engine::AudioClipRegistry::WaitForBackgroundMakes();
    }
}

}  // namespace benchplay
