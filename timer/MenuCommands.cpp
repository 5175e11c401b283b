/*
 * Binds the menu bar's named items to Main's handlers and keeps their enabled, checked and text
 * states in step with the timer. Each handler forwards to a Sub method or opens a window, then
 * returns true. Event_EnableMenuItems reads ZRButtonStart.IsStarted, SoundSelect and ShowSeconds,
 * so the menu reflects those values as they stand when it runs. The Cons_ functions supply the
 * localized menu texts.
 */
#include "timer/Main.h"

#include "framework/io/Localization.h"
#include "framework/io/ShowURL.h"
#include "framework/ui/MenuItem.h"
#include "shell/Links.h"
#include "windows/WinAbout.h"
#include "windows/WinHelp.h"
#include "windows/WinNews.h"

// FileSoundSelect is registered as an indexed handler, so one handler serves every sound item and
// receives the item's index. SoundNone passes -1 instead.
void Main::AddMenuHandlers()
{
    AddMenuHandler("HelpAbout", [this] { return _HelpAbout_Action(); });
    AddMenuHandler("HelpOnWeb", [this] { return _HelpOnWeb_Action(); });
    AddMenuHandler("HelpUserGuide", [this] { return _HelpUserGuide_Action(); });
    AddMenuHandler("FileStart", [this] { return _FileStart_Action(); });
    AddMenuHandler("FileStop", [this] { return _FileStop_Action(); });
    AddMenuHandler("SoundNone", [this] { return _SoundNone_Action(); });
    AddMenuHandler("HelpChronova", [this] { return _HelpChronova_Action(); });
    AddIndexedMenuHandler("FileSoundSelect", [this](int index) { return _FileSoundSelect_Action(index); });
    AddMenuHandler("FileShowSeconds", [this] { return _FileShowSeconds_Action(); });
}

void Main::Event_EnableMenuItems()
{
    // While running, only Stop is enabled. When idle, Start follows the start button's own enabled
    // state, Stop is off and the seconds toggle is on.
    if (ZRButtonStart.IsStarted) {
        FileStart()->SetEnabled(false);
        FileStop()->SetEnabled(true);
        FileShowSeconds()->SetEnabled(false);
    } else {
        FileStart()->SetEnabled(ZRButtonStart.Enabled());
        FileStop()->SetEnabled(false);
        FileShowSeconds()->SetEnabled(true);
    }

    // Sound item i stands at position i of the submenu, so the mark goes by position. A value that only the
    // configuration file can bring (16, 17) marks the separator or the none item, and anything past them
    // marks nothing.
    fw::Ref<fw::MenuItem> sounds = FileSoundMenu();
    for (int position = 0; position < sounds->Count(); ++position) {
        sounds->Item(position)->SetChecked(false);
        if (position == SoundSelect)
            sounds->Item(position)->SetChecked(true);
    }
    // -1 is the none choice and marks the last item. With positions 0 to 17 that item is 17, the
    // none item named in the comment above, so it ends up marked whether it was reached through -1
    // or through 17.
    if (SoundSelect == -1)
        sounds->Item(sounds->Count() - 1)->SetChecked(true);

    // The item offers the opposite of the current setting: with seconds shown, it carries the hide
    // text.
    FileShowSeconds()->SetText(ShowSeconds ? Cons_HideSeconds("") : Cons_ShowSeconds(""));
}

// Each handler below returns true whatever the method it calls does.
bool Main::_HelpAbout_Action()
{
    fw::ImplicitInstance<WinAbout>().ShowModal();
    return true;
}

bool Main::_HelpOnWeb_Action()
{
    fw::ShowURL(Links::ProductPage);
    return true;
}

bool Main::_HelpUserGuide_Action()
{
    fw::ImplicitInstance<WinHelp>().Show();
    return true;
}

bool Main::_FileStart_Action()
{
    // Reached only while the item is enabled: idle, with a duration that is not zero.
    SubStart();
    return true;
}

bool Main::_FileStop_Action()
{
    SubStop();
    return true;
}

// -1 stands for no sound, the same value that Event_EnableMenuItems maps to the last sound item.
bool Main::_SoundNone_Action()
{
    SubSoundSelect(-1);
    return true;
}

bool Main::_HelpChronova_Action()
{
    fw::ImplicitInstance<WinNews>().Show();
    return true;
}

bool Main::_FileSoundSelect_Action(int index)
{
    SubSoundSelect(index);
    return true;
}

// Toggles the setting: SubShowSeconds stores the new value and starts the width animation, which
// reads it on every tick.
bool Main::_FileShowSeconds_Action()
{
    SubShowSeconds(!ShowSeconds);
    return true;
}

// Each text is looked up by its key in the given language ("" is the user's), the French text being the
// default.
std::string Main::Cons_Help(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_Help", "Aide", language);
}

std::string Main::Cons_About(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_About", "A propos de Ostrel Timer", language);
}

std::string Main::Cons_WebSite(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_WebSite", "Ostrel Timer sur le Web", language);
}

std::string Main::Cons_HelpItem(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_HelpItem", "Guide de l\u2019utilisateur", language);
}

std::string Main::Cons_Hours(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_Hours", "Heures", language);
}

std::string Main::Cons_Minutes(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_Minutes", "Minutes", language);
}

std::string Main::Cons_Seconds(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_Seconds", "Secondes", language);
}

std::string Main::Cons_File(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_File", "Fichier", language);
}

std::string Main::Cons_AlarmSound(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_AlarmSound", "Sons d'alarmes", language);
}

std::string Main::Cons_None(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_None", "Aucun", language);
}

std::string Main::Cons_ShowSeconds(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_ShowSeconds", "Afficher les secondes", language);
}

std::string Main::Cons_HideSeconds(const std::string& language)
{
    return fw::GetLocalizedString("Main.Cons_HideSeconds", "Masquer les secondes", language);
}
