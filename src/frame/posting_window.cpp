#include "platform/data/sql.h"
#include "platform/suite/globals.h"
#include "platform/ui/window.h"
#include "records/INTRANSHDR.h"
#include "src/frame/frame.h"
#include "src/shared/server_calls.h"

namespace kestramole::frame {
namespace {

// Only the journal batches that the login may post into.
const Sql batchesOfLogin{"SELECT b.BatchID, b.Description FROM GLBATCH b"
                         " JOIN GLBATCHUSERS u ON u.BatchID = b.BatchID"
                         " WHERE u.LoginID = $1 ORDER BY b.BatchID"};
const Sql postDocument{"SELECT IN_Posting($1, $2, $3, $4)"};

/// Posts one document to the general ledger, into a journal batch of the user's choice.
class PostingWindow : public Window {
public:
    PostingWindow(std::string_view siteID, int sys)
        : Window{"IN_Post", "Post Transaction"}, siteID_{siteID}, sys_{sys}
    {
    }

    Control* okButton() override { return &ok; }
    Control* cancelButton() override { return &cancel; }

private:
    INTRANSHDR& header = buffer<INTRANSHDR>();
    Code<10> siteID_;
    int sys_;
    Code<10> batchID;

    DropList batch{"Batch ID:", batchID, {}};
    PushButton ok{"OK", [this] { return post(); }};
    PushButton cancel{"Cancel", [this] {
                          close();
                          return Answer::Handled;
                      }};

    Layout layout() override { return Column{batch, OkCancel{}}; }

    Answer init() override
    {
        // The lists that opened this window show the document from its buffer once it has closed.
        header.fetch(siteID_, sys_);
        batch.setChoices(choicesFrom(batchesOfLogin.run(GLO.CURRENTLOGIN)));
        return Answer::GoOn;
    }

    Answer post()
    {
        if (batchID.empty()) return stayOn(batch);
        // The database judges whether the document may still be posted; what it refuses is shown, and
        // the lists show the document as it then stands.
        const bool posted = callRoutine(postDocument, siteID_, sys_, batchID, GLO.CURRENTLOGIN);
        close(posted ? WindowResponse::Completed : WindowResponse::Cancelled);
        return Answer::Handled;
    }
};

} // namespace
} // namespace kestramole::frame

extern "C" void IN_POST(const char* siteID, long sys)
{
    kestramole::runWindow<kestramole::frame::PostingWindow>(std::string_view{siteID}, static_cast<int>(sys));
}
