#pragma once

// How often to read an application whose reads keep being cut short (a tree
// too large or too costly for a read's bound): after each cut read the polls
// pass by twice as many times as after the one before, up to a limit, so an
// application that cannot be read whole is asked less and less; a read that
// goes through whole starts afresh.
class ReadBackOff {
public:
    static constexpr int kMaxPassedBy = 16;

    // Asked at each poll: whether this one reads.
    bool due();
    void finished(bool cut);

private:
    int m_passBy = 0;  // polls still to pass by
    int m_step = 0;    // polls passed by after the last cut read
};
