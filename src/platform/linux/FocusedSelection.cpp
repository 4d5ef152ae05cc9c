#include "platform/SelectedText.h"
#include "platform/linux/AtspiSelection.h"
#include "platform/linux/PrimarySelection.h"

namespace {

// How long the applications may take to answer through AT-SPI.
constexpr int kAnswerMs = 250;

// The selection of the focused object, as AT-SPI tells it; where no
// accessible object has the focus (no accessibility bus, or an application
// that does not take part), the X11 PRIMARY selection.
class FocusedSelection : public SelectedText {
public:
    std::optional<QString> read() const override {
        const AtspiSelection::Answer answer = AtspiSelection::read(QDeadlineTimer(kAnswerMs));
        if (answer.found) return answer.text;
        return m_primary.read();
    }

private:
    PrimarySelection m_primary;
};

}  // namespace

std::unique_ptr<SelectedText> SelectedText::createDefault() {
    return std::make_unique<FocusedSelection>();
}
