#include "content/templates/Templates.h"

namespace content::templates {

void RegisterFadeScreen() {}

}  // namespace content::templates
