#pragma once
// Registration of the built-in templates, one function per template family.
namespace content::templates {

// "FadeScreen": the shared screen fade overlay with its loading indicator.
void RegisterFadeScreen();

// "ServiceMessage": the one-line service message overlay.
void RegisterServiceMessage();

// "WarningPanel": the message box of the warning panel.
void RegisterWarningPanel();

}  // namespace content::templates
