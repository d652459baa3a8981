// The views and the controls that nearly every screen uses. Charts, tables, pictures and the product's own
// pieces have headers of their own.
#pragma once

#include "ui/kit/buttons.h"
#include "ui/kit/choices.h"
#include "ui/kit/dialogs.h"
#include "ui/kit/menu.h"
#include "ui/kit/messages.h"
#include "ui/kit/pressable.h"
#include "ui/kit/progress.h"
#include "ui/kit/status_panel.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/tempi_privacy_views.h"
#include "ui/kit/text_field.h"
#include "ui/view/views.h"
