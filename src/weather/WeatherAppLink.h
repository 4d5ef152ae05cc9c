#pragma once

// The sibling weather application through its URL when it is installed, else
// the desktop's own weather application; nothing when neither is there.
void openWeatherApp();
