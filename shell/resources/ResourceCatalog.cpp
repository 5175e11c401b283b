#include "shell/resources/ResourceCatalog.h"

#include "framework/core/Exceptions.h"
#include "framework/core/Report.h"
#include "framework/core/ResourceLimits.h"
#include "framework/gfx/Picture.h"
#include "framework/io/Bundle.h"
#include "framework/io/FolderItem.h"
#include "framework/io/Script.h"
#include "framework/media/DockItem.h"
#include "framework/media/Sound.h"
#include "shell/App.h"

namespace {

// The resource's file in an existing Resources folder, for messages; Nil when there is no such folder, in
// which case nothing can be said (there is no bundle to speak of).
fw::Ref<fw::FolderItem> ResourceFile(const char* fileName)
{
    try {
        auto resources = fw::BundleResources();
        if (!resources || !resources->Exists())
            return nullptr;
        return resources->Child(fileName);
    } catch (const fw::NilObjectException&) {
        return nullptr;
    }
}

// Why a resource file that exists could not be used: too large, or else what its kind says.
std::string Unusable(const fw::FolderItem& file, const char* otherwise)
{
    if (!file.Exists())
        return file.AbsenceReason();
    std::string oversize = fw::ResourceOversize(file.NativePath());
    return oversize.empty() ? otherwise : oversize + ", refused";
}

// Kept once loaded; a Nil result is not kept, so the next use tries again. A failure is told once: the
// pictures are asked for at every paint.
fw::Ref<fw::Picture> PictureResource(fw::Ref<fw::Picture>& pic, bool& reported, const char* fileName)
{
    if (pic)
        return pic;
    pic = fw::OpenPictureFromApp(fileName);
    if (!pic && !reported) {
        if (auto file = ResourceFile(fileName)) {
            reported = true;
            fw::Report("picture " + file->NativePath() + ": " + Unusable(*file, "not a readable PNG"));
        }
    }
    return pic;
}

// Attempted once, whatever the outcome: `loaded` is set before anything can fail.
fw::Ref<fw::Sound> SoundResource(bool& loaded, fw::Ref<fw::Sound>& permaSound, const char* fileName)
{
    if (loaded)
        return permaSound;
    loaded = true;
    // An entry that is not there counts as no entry at all.
    auto resources = fw::BundleResources();
    if (!resources || !resources->Exists())
        return permaSound;
    auto file = resources->Child(fileName);
    if (!file || !file->Exists()) {
        fw::Report("sound " + resources->NativePath() + "/" + fileName + ": "
            + (file ? file->AbsenceReason() : std::string("missing")));
        throw fw::NilObjectException(std::string("no sound file ") + fileName);
    }
    // The platform's player says why a sound cannot be played, once it has looked at the file.
    permaSound = file->OpenAsSound();
    return permaSound;
}

} // namespace

// The kept objects live until the process ends and are never destroyed: the framework services they hold on
// to (the sound player among them) may already be gone when static destructors run.
#define OSTREL_DEFINE_PICTURE(name)                                                                                    \
    fw::Ref<fw::Picture> name()                                                                                        \
    {                                                                                                                  \
        static auto* pic = new fw::Ref<fw::Picture>();                                                                 \
        static bool reported = false;                                                                                  \
        return PictureResource(*pic, reported, #name ".png");                                                          \
    }
#define OSTREL_DEFINE_SOUND(name, file)                                                                                \
    fw::Ref<fw::Sound> name()                                                                                          \
    {                                                                                                                  \
        static bool loaded = false;                                                                                    \
        static auto* permaSound = new fw::Ref<fw::Sound>();                                                            \
        return SoundResource(loaded, *permaSound, file);                                                               \
    }
OSTREL_PICTURE_RESOURCES(OSTREL_DEFINE_PICTURE)
OSTREL_SOUND_RESOURCES(OSTREL_DEFINE_SOUND)

void PrefetchFirstPictures()
{
    // The tile's background is the largest by far, drawn at the tile's size; a countdown given on the
    // command line draws it before the window is first shown.
    constexpr int tile = fw::DockItem::kTileSize;
    fw::PrefetchAppPictures({{"DockIcon.png", tile, tile}, {"PicButtonStart.png"}, {"PicButtonStop.png"},
        {"PicScroll.png"}, {"PicTimer.png"}, {"IcPause.png"}, {"IcSpeaker.png"}, {"IcLock.png"}, {"IcUnlock.png"},
        {"IcInfo.png"}, {"IcPro.png"}, {"IcTimer.png"}});
}

std::string Activate(const std::vector<std::string>& arguments)
{
    auto executable = App().ExecutableFile();
    auto folder = executable->Parent();
    auto contents = folder->Parent();
    auto resources = contents->Child("Resources");
    // Each step is checked as it is taken; the script entry itself is handed on as it is.
    return fw::ExecuteScript(resources->Child("Activate.scpt"), arguments);
}
