/*
 * Moves a voice's single atomic state word between idle, pending and playing. Each request gets
 * the next number, and the other threads' transitions are compare-exchanges that succeed only for
 * the request they name.
 */
#include "framework/backend/gtk/audio/AudioVoice.h"

#include <utility>

namespace fw {

AudioVoice::AudioVoice(std::string name)
    : m_name(std::move(name))
{
}

uint64_t AudioVoice::RequestPlay()
{
    // Example: state Word(4, kPlaying) gives request 5, stored as Word(5, kPending).
    uint64_t request = (m_state.load() >> 2) + 1;
    m_state.store(Word(request, kPending));
    return request;
}

void AudioVoice::RequestStop()
{
    m_state.store(Word((m_state.load() >> 2) + 1, kIdle));
}

bool AudioVoice::GiveUp(uint64_t request)
{
    uint64_t expected = Word(request, kPending);
    return m_state.compare_exchange_strong(expected, Word(request, kIdle));
}

bool AudioVoice::Started(uint64_t request)
{
    uint64_t expected = Word(request, kPending);
    return m_state.compare_exchange_strong(expected, Word(request, kPlaying));
}

void AudioVoice::Ended(uint64_t request)
{
    uint64_t expected = Word(request, kPlaying);
    m_state.compare_exchange_strong(expected, Word(request, kIdle));
}

} // namespace fw
