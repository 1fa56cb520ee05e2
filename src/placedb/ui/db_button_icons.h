// The pictures of the database window's picture buttons: show on the map
// (2), search (5), hide the preview (6), abort the search (7).
#pragma once

#include <QIcon>

namespace crv {

QIcon databaseButtonIcon(int button);

}  // namespace crv
