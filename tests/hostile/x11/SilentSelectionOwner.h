#pragma once

typedef struct _XDisplay Display;

// An X client that takes the CLIPBOARD selection and then never answers a
// request for it, as a hung application would.
class SilentSelectionOwner {
public:
    SilentSelectionOwner();
    ~SilentSelectionOwner();
    bool owns() const;

private:
    Display* m_display;
    unsigned long m_window = 0;
};
