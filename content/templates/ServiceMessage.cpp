#include "content/templates/Templates.h"

namespace content::templates {

void RegisterServiceMessage() {}

}  // namespace content::templates
