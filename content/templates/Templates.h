#pragma once
// Registration of the built-in templates, one function per template family.
namespace content::templates {

// "FadeScreen": the shared screen fade overlay with its loading indicator.
void RegisterFadeScreen();

}  // namespace content::templates
