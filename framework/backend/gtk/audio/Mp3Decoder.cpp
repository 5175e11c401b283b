/*
 * Decodes a whole MP3 in memory with libmpg123, which is loaded by dlopen and bound once on first
 * use. Each call makes a fresh handle limited to signed 16-bit output, feeds it the entire file,
 * then reads in a loop straight into a growing SampleBuffer. Decoding stops at the end of the
 * input, at an error, or at a second, different format. The result is either empty with a reason,
 * or the samples so far with any damage named by the time it reaches.
 */
#include "framework/backend/gtk/audio/Mp3Decoder.h"

#include "framework/backend/gtk/audio/LoadedLibrary.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>

namespace fw {

namespace {

struct Mpg123Api {
    decltype(&mpg123_init) Init;
    decltype(&mpg123_new) New;
    decltype(&mpg123_delete) Delete;
    decltype(&mpg123_param2) Param;
    decltype(&mpg123_rates) Rates;
    decltype(&mpg123_format_none) FormatNone;
    decltype(&mpg123_format) Format;
    decltype(&mpg123_open_feed) OpenFeed;
    decltype(&mpg123_feed) Feed;
    decltype(&mpg123_read) Read;
    decltype(&mpg123_getformat) GetFormat;
    decltype(&mpg123_strerror) StrError;
};

// The loaded library, or nullptr when it is missing (the sounds then cannot be played).
const Mpg123Api* Mpg123()
{
    // Runs once under the static's thread-safe initialisation; a missing library or a failed
    // mpg123_init is kept as nullptr and not retried.
    static const Mpg123Api* api = []() -> const Mpg123Api* {
        LoadedLibrary lib("libmpg123.so.0");
        // Static so the table outlives the lambda; the library is never closed, so its pointers
        // stay valid.
        static Mpg123Api loaded;
        lib.Bind(loaded.Init, "mpg123_init");
        lib.Bind(loaded.New, "mpg123_new");
        lib.Bind(loaded.Delete, "mpg123_delete");
        lib.Bind(loaded.Param, "mpg123_param2");
        lib.Bind(loaded.Rates, "mpg123_rates");
        lib.Bind(loaded.FormatNone, "mpg123_format_none");
        lib.Bind(loaded.Format, "mpg123_format");
        lib.Bind(loaded.OpenFeed, "mpg123_open_feed");
        lib.Bind(loaded.Feed, "mpg123_feed");
        lib.Bind(loaded.Read, "mpg123_read");
        lib.Bind(loaded.GetFormat, "mpg123_getformat");
        lib.Bind(loaded.StrError, "mpg123_strerror");
        if (!lib.Complete() || loaded.Init() != MPG123_OK)
            return nullptr;
        return &loaded;
    }();
    return api;
}

std::string Seconds(size_t bytes, long rate, int channels)
{
    char text[32];
    std::snprintf(
        text, sizeof text, "%.1f s", static_cast<double>(bytes) / (2.0 * channels * static_cast<double>(rate)));
    return text;
}

class Handle {
public:
    Handle()
        : m_handle(Mpg123()->New(nullptr, nullptr))
    {
    }
    ~Handle()
    {
        if (m_handle)
            Mpg123()->Delete(m_handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    mpg123_handle* get() const { return m_handle; }

private:
    mpg123_handle* m_handle;
};

} // namespace

DecodedSound DecodeMp3(const std::string& bytes)
{
    DecodedSound decoded;
    const Mpg123Api* api = Mpg123();
    if (!api) {
        decoded.problem = "not a sound that can be played: the MP3 decoder (libmpg123) is missing";
        return decoded;
    }
    Handle handle;
    mpg123_handle* mh = handle.get();
    if (!mh) {
        decoded.problem = "not a sound that can be played: the MP3 decoder did not start";
        return decoded;
    }
    // Any rate and channel count the file has, as 16-bit samples: the mixer converts them to the device's.
    api->Param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
    api->FormatNone(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    api->Rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        api->Format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The whole file is fed at once, so reading ends with MPG123_NEED_MORE once the input is used
    // up.
    if (api->OpenFeed(mh) != MPG123_OK
        || api->Feed(mh, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != MPG123_OK) {
        decoded.problem = std::string("not a sound that can be played: ") + api->StrError(mh);
        return decoded;
    }

    SampleBuffer& samples = decoded.samples;
    long rate = 0;
    int channels = 0;
    std::string damage;
    constexpr size_t kStep = 65536;
    for (;;) {
        // Decoded straight into the samples' own mapping, which grows without copying.
        if (samples.Capacity() - samples.Size() < kStep && !samples.Reserve(std::max(samples.Capacity() * 2, kStep))) {
            damage = "out of memory";
            break;
        }
        size_t done = 0;
        int result = api->Read(mh, samples.Data() + samples.Size(), samples.Capacity() - samples.Size(), &done);
        samples.Resize(samples.Size() + done);
        // The first format, found while channels is still 0, is taken; a later announcement that
        // repeats it is passed over.
        if (result == MPG123_NEW_FORMAT) {
            long newRate = 0;
            int newChannels = 0;
            int encoding = 0;
            api->GetFormat(mh, &newRate, &newChannels, &encoding);
            // A stream whose format changes on the way is damaged past that point; one format is kept.
            if (channels != 0 && (newRate != rate || newChannels != channels)) {
                damage = "its format changes at " + Seconds(samples.Size(), rate, channels);
                break;
            }
            rate = newRate;
            channels = newChannels;
            continue;
        }
        if (result == MPG123_OK)
            continue;
        // NEED_MORE (input used up) and DONE are normal ends and leave no damage.
        if (result != MPG123_NEED_MORE && result != MPG123_DONE)
            damage = api->StrError(mh);
        break;
    }
    // With channels 0 no format was announced, so any bytes read have no known layout; the buffer
    // is replaced to free them.
    if (samples.Empty() || channels == 0) {
        decoded.samples = SampleBuffer();
        decoded.problem
            = "not a sound that can be played: " + (damage.empty() ? std::string("no audio could be decoded") : damage);
        return decoded;
    }
    if (!damage.empty())
        decoded.problem = "damaged (" + damage + "): played up to " + Seconds(samples.Size(), rate, channels);
    decoded.rate = static_cast<int>(rate);
    decoded.channels = channels;
    return decoded;
}

} // namespace fw
