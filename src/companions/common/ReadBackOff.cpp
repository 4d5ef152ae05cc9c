/*
 * Counts down the polls between reads; successive cut reads set 1, 2, 4, 8, then 16.
 */
#include "companions/common/ReadBackOff.h"

#include <algorithm>

bool ReadBackOff::due() {
    if (m_passBy == 0) return true;
    --m_passBy;
    return false;
}

void ReadBackOff::finished(bool cut) {
    m_step = cut ? std::clamp(m_step * 2, 1, kMaxPassedBy) : 0;
    m_passBy = m_step;
}
