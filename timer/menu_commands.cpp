#include "timer/Main.h"

void Main::AddMenuHandlers()
{
    // Still to come: the nine commands are bound to their handlers by item name.
}

void Main::Event_EnableMenuItems()
{
    // Still to come: Start, Stop and the seconds item follow the countdown; the chosen sound is checked.
}

// Still to come for every handler below: the command's one action.
bool Main::_HelpAbout_Action()
{
    return false;
}

bool Main::_HelpOnWeb_Action()
{
    return false;
}

bool Main::_HelpUserGuide_Action()
{
    return false;
}

bool Main::_FileStart_Action()
{
    return false;
}

bool Main::_FileStop_Action()
{
    return false;
}

bool Main::_SoundNone_Action()
{
    return false;
}

bool Main::_HelpChronova_Action()
{
    return false;
}

bool Main::_FileSoundSelect_Action(int)
{
    return false;
}

bool Main::_FileShowSeconds_Action()
{
    return false;
}

// Still to come for every text below: the lookup of the key in the given language, with this default.
std::string Main::Cons_Help(const std::string&)
{
    return "Aide";
}

std::string Main::Cons_About(const std::string&)
{
    return "A propos de Ostrel Timer";
}

std::string Main::Cons_WebSite(const std::string&)
{
    return "Ostrel Timer sur le Web";
}

std::string Main::Cons_HelpItem(const std::string&)
{
    return "Guide de l\u2019utilisateur";
}

std::string Main::Cons_Hours(const std::string&)
{
    return "Heures";
}

std::string Main::Cons_Minutes(const std::string&)
{
    return "Minutes";
}

std::string Main::Cons_Seconds(const std::string&)
{
    return "Secondes";
}

std::string Main::Cons_File(const std::string&)
{
    return "Fichier";
}

std::string Main::Cons_AlarmSound(const std::string&)
{
    return "Sons d'alarmes";
}

std::string Main::Cons_None(const std::string&)
{
    return "Aucun";
}

std::string Main::Cons_ShowSeconds(const std::string&)
{
    return "Afficher les secondes";
}

std::string Main::Cons_HideSeconds(const std::string&)
{
    return "Masquer les secondes";
}
