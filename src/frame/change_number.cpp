#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/frame/frame.h"
#include "src/shared/server_calls.h"

namespace kestramole::frame {
namespace {

// A number belongs to one document, whatever its site or kind.
const Sql numberInUse{"SELECT 1 FROM INTRANSHDR WHERE TrNo = $1"};
const Sql renumberReferences{"SELECT IN_PSChangeTRNo($1, $2, $3, $4)"};

/// Gives the document in the header buffer a new number, and carries it to everything that refers to
/// the old one.
class ChangeNumberWindow : public Window {
public:
    ChangeNumberWindow() : Window{"ChangeTRNo", "Change No"} {}

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    INTRANSHDR& header = buffer<INTRANSHDR>();
    Code<15> newTrNo;

    Entry current{"TRNo", header.TrNo, "@s15", ReadOnly};
    Entry wanted{"Change with TRNo", newTrNo, "@s15"};
    PushButton ok{"OK", [this] { return renumber(); }};
    PushButton cancel{"Cancel", [this] {
                          close();
                          return Answer::Handled;
                      }};

    Layout layout() override { return Column{Group{"Old", {current}}, wanted, OkCancel{}}; }

    Answer renumber()
    {
        if (newTrNo.empty()) return stayOn(wanted);
        const Code<15> oldTrNo = header.TrNo;
        // A document renumbered or deleted meanwhile is left alone, and so is the caller's buffer.
        INTRANSHDR current;
        if (!current.fetchWhere(is(current.TrNo, oldTrNo))) return Answer::Handled;
        header = current;
        if (askServer<int>(numberInUse, newTrNo) == 1) {
            message("Duplicate number exists", "Change No", Icon::Exclamation);
            return Answer::Handled;
        }
        // The documents that name the old number and the header itself change together, or the
        // references would point at a number that no document bears.
        try {
            header.atomically([&] {
                renumberReferences.run(oldTrNo, newTrNo, header.TransCode, GLO.CURRENTLOGIN);
                header.TrNo = newTrNo;
                header.update();
            });
        } catch (const DatabaseError& error) {
            showFileError(error.what());
        }
        return Answer::End;
    }
};

} // namespace
} // namespace kestramole::frame

extern "C" void CHANGETRNO()
{
    kestramole::runWindow<kestramole::frame::ChangeNumberWindow>();
}
