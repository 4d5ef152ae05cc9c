/*
 * Defines the category object behind lcActivities, which the header merely declares.
 */
#include "activities/ActivitiesLog.h"

Q_LOGGING_CATEGORY(lcActivities, "brimlet.activities")
