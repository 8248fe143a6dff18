// Firing signals from the Signals list: loaded into the host's "Order Entry" widget with
// double confirmation on, sent at once to the trading session and marked with it off.
#include <cctype>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "platform/wxDataViewCtrlEx.h"
#include "services/ServicesHub.h"
#include "window/lists/OrderModel.h"
#include "window/lists/StrategyModel.h"

namespace {

// These are file-level globals because askRefire takes a plain function. SetUp and each case reset
// them, so counts do not carry over between tests.
int refireQuestions = 0;
bool refireAnswer = true;
// The comma operator counts the question and then returns the prepared answer.
bool AnswerRefire() { return ++refireQuestions, refireAnswer; }

// One signal to record: the instrument code and the side character set on the order.
struct Signal {
    const char* code;
    char side;
};

class SignalFireTest : public PanelFixture {
protected:
    // Resets the refire globals before each test. It also writes the strategy file that Create
    // loads as the only strategy.
    void SetUp() override {
        PanelFixture::SetUp();
        refireQuestions = 0;
        refireAnswer = true;
        TempFolder::Write(UserFolder() + "/Alpha.lua");
    }

    // A panel with the setting as given, whose strategy has recorded the signals (in
    // simulation, so none of them is marked fired); all of them are selected.
    void CreateWithSignals(bool doubleConfirm, const std::vector<Signal>& wanted) {
        // Written before Create, which reads the setting. It decides whether firing loads the
        // Order Entry or sends to the session.
        settings.put("setting.general.<xmlattr>.double_confirm_when_fire_order", doubleConfirm);
        Create();
        panel->askRefire = &AnswerRefire;
        Strategy* strategy = panel->GetStrategyModel()->rows.at(0);
        for (const Signal& signal : wanted) {
            // Instruments are added only once, so repeated codes within a test reuse the first
            // one.
            if (!host.FindInstrument(signal.code, "HKEX"))
                host.AddInstrument(signal.code, "HKEX");
            auto* order = new Order();
            order->code = signal.code;
            order->exchange = "HKEX";
            order->side = signal.side;
            order->order_type = '1';  // market: the fired message carries a price anyway
            order->order_qty = 100;
            order->order_price = 12.5;
            // Each order is submitted through the hub's route for the single strategy and becomes
            // one row of the Signals list.
            ASSERT_TRUE(panel->Hub().Route().SubmitOrder(strategy, order));
        }
        // The rows appear in the model only after the pending events run.
        ProcessPendingEvents();
        ASSERT_EQ(Rows().size(), wanted.size());
        // Every row is selected, so firing acts on all the signals.
        wxDataViewItemArray items;
        for (unsigned int row = 0; row < Rows().size(); ++row)
            items.Add(panel->GetOrderModel()->GetItem(row));
        panel->GetSignalList()->SetSelections(items);
    }

    const RowSequence<Order*>& Rows() const { return panel->GetOrderModel()->rows; }

    // Sends the fire command as a menu click would, straight to the panel's handler.
    void Fire() {
        wxCommandEvent fire(wxEVT_MENU, ID_FIRE_ORDER);
        panel->GetEventHandler()->ProcessEvent(fire);
    }

    // One character per row in list order: 'L' when exec_type is 'L', otherwise '-'. For example,
    // "L-L" means the first and last rows are marked.
    std::string Marks() const {
        std::string marks;
        for (const Order* order : Rows())
            marks += order->exec_type == 'L' ? 'L' : '-';
        return marks;
    }
};

std::vector<int> Tags(const std::vector<FixField>& fields) {
    std::vector<int> tags;
    for (const FixField& field : fields)
        tags.push_back(field.tag);
    return tags;
}

std::string ValueOf(const std::vector<FixField>& fields, int tag) {
    for (const FixField& field : fields)
        if (field.tag == tag)
            return field.value;
    return "<none>";
}

// The stamp is 24 characters: eight digits, a dash, hours, minutes and seconds split by colons, a
// dot and six digits.
bool LooksLikeUtcStamp(const std::string& stamp) {
    const std::string shape = "dddddddd-dd:dd:dd.dddddd";
    if (stamp.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(stamp[i]))
                            : stamp[i] != shape[i])
            return false;
    return true;
}

TEST_F(SignalFireTest, WithoutDoubleConfirmationEverySelectedSignalIsSentAndMarked) {
    CreateWithSignals(false, {{"0700", '1'}, {"0005", '2'}, {"0388", '5'}});
    Rows()[1]->exec_type = 'L';  // fired before: sent again without a question
    std::vector<std::string> codes;
    for (const Order* order : Rows())
        codes.push_back(order->code);

    Fire();
    // Even the row already marked is sent without a question.
    EXPECT_EQ(refireQuestions, 0);
    ASSERT_EQ(host.sent.size(), 3u);
    // The first message's stamp is taken as the reference, so every message must carry the same
    // time.
    const std::string stamp = ValueOf(host.sent[0].body, 60);
    EXPECT_TRUE(LooksLikeUtcStamp(stamp)) << stamp;
    for (std::size_t i = 0; i < host.sent.size(); ++i) {
        SCOPED_TRACE(i);
        const StandInHost::SentMessage& sent = host.sent[i];
        EXPECT_EQ(sent.type, "D");
        // All signals go out in one session message, not one each.
        EXPECT_EQ(sent.message, host.sent[0].message) << "one message for every signal";
        EXPECT_TRUE(sent.queued && !sent.persist && !sent.resend);
        // Tags keeps the field order, so these checks fix the order of the fields as well as which
        // fields are present.
        EXPECT_EQ(Tags(sent.header), (std::vector<int>{129, 116}));
        EXPECT_EQ(Tags(sent.body),
                  (std::vector<int>{1, 207, 55, 54, 21, 38, 40, 44, 59, 100, 60}));
        EXPECT_EQ(ValueOf(sent.body, 55), codes[i]);
        EXPECT_EQ(ValueOf(sent.body, 60), stamp);
    }
    // Exactly one message was opened on the session, and it was released once the signals were
    // added.
    ASSERT_EQ(host.session.messages.size(), 1u);
    EXPECT_TRUE(host.session.messages[0]->released);
    EXPECT_EQ(Marks(), "LLL");
    EXPECT_TRUE(panel->SignalsDirty()) << "the rows were rebuilt for the idle handler to sort";
    // Without double confirmation, the Order Entry widget is never opened.
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(SignalFireTest, WithoutDoubleConfirmationARefusedSendMarksNothing) {
    struct Refusal {
        int rights;
        bool connected;
        bool hasSession;
    };
    // The fixture's default rights are the starting point; one case clears the direct-order bit.
    const int allRights = host.sessionInfo.rights;
    // Each refusal removes one condition for sending: the direct-order right, a connected session,
    // or having a session at all.
    const std::vector<Refusal> refusals = {
        {allRights & ~RIGHT_DIRECT_ORDER, true, true},
        {allRights, false, true},
        {allRights, true, false},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(std::to_string(refusal.rights) + (refusal.connected ? "" : " offline") +
                     (refusal.hasSession ? "" : " no session"));
        CreateWithSignals(false, {{"0700", '1'}, {"0005", '2'}});
        host.sessionInfo.rights = refusal.rights;
        host.session.connected = refusal.connected;
        host.hasSession = refusal.hasSession;
        // Pending events are processed so the panel starts clean. A dirty flag after firing can
        // then only come from the fire itself.
        ProcessPendingEvents();
        ASSERT_FALSE(panel->SignalsDirty());
        Fire();
        EXPECT_TRUE(host.sent.empty());
        EXPECT_EQ(Marks(), "--");
        EXPECT_TRUE(panel->SignalsDirty()) << "the rows are rebuilt all the same";
        // Each refusal gets a fresh panel, so marks and dirty flags do not carry over.
        Close();
    }
}

// One case: the first signal's side, which rows were marked before, the answer to the refire
// question, the number of questions expected, whether the entry is loaded, and the open flags
// expected.
struct LoadCase {
    char firstSide;
    bool firstFired;
    bool laterFired;
    bool answer;
    int questions;
    bool loaded;
    int openFlags;
};

TEST_F(SignalFireTest, WithDoubleConfirmationOnlyTheFirstIsLoadedIntoOrderEntry) {
    // The first row is loaded only when it is fired and the answer is yes, or when it is not yet
    // fired. Marks on later rows do not matter. The expected flags differ only by the first row's
    // side.
    const std::vector<LoadCase> cases = {
        {'1', false, true, true, 0, true, 0x40},  // a later fired signal asks nothing
        {'2', false, false, true, 0, true, 0x42},
        {'5', true, false, true, 1, true, 0x42},
        {'1', true, true, false, 1, false, 0},  // answered No: nothing opened or loaded
    };
    StandInWidget* entry = host.AddOrderEntry();
    // The parent window plays the opened widget's window, so the load's target can be compared to
    // a known pointer.
    wxWindow* entryWindow = parent;  // what the host answers as the opened widget
    host.openWidgetAnswer = entryWindow;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(std::string(1, c.firstSide) + (c.firstFired ? " fired" : "") +
                     (c.answer ? "" : " no"));
        // The records of the last case are cleared, since the host and entry outlive each panel.
        host.opened.clear();
        entry->received.clear();
        // Three signals, of which only the first row is loaded.
        CreateWithSignals(true, {{"0700", c.firstSide}, {"0005", '1'}, {"0388", '2'}});
        refireAnswer = c.answer;
        refireQuestions = 0;
        Order* first = Rows()[0];
        ASSERT_EQ(first->side, c.firstSide);
        if (c.firstFired)
            first->exec_type = 'L';
        if (c.laterFired)
            Rows()[2]->exec_type = 'L';
        // The marks are taken before firing, to check that loading leaves them as they were.
        const std::string marks = Marks();

        Fire();
        EXPECT_EQ(refireQuestions, c.questions);
        EXPECT_TRUE(host.sent.empty());
        EXPECT_EQ(Marks(), marks) << "loading marks nothing";
        EXPECT_FALSE(panel->SignalsDirty());
        // When loaded, the widget is opened once with the test's frame as both frame and owner.
        // Event 7022 then carries the first order as client data and the panel as client object.
        if (c.loaded) {
            ASSERT_EQ(host.opened.size(), 1u);
            EXPECT_EQ(host.opened[0].widget, entry);
            EXPECT_EQ(host.opened[0].frame, frame);
            EXPECT_EQ(host.opened[0].owner, frame);
            EXPECT_EQ(host.opened[0].flags, c.openFlags);
            ASSERT_EQ(entry->received.size(), 1u);
            const StandInWidget::Received& load = entry->received[0];
            EXPECT_EQ(load.id, 7022);
            EXPECT_EQ(load.integer, 0);
            EXPECT_EQ(load.clientData, first);
            EXPECT_EQ(load.clientObject, static_cast<void*>(panel));
            EXPECT_EQ(load.frame, frame);
            EXPECT_EQ(load.target, entryWindow);
        } else {
            EXPECT_TRUE(host.opened.empty());
            EXPECT_TRUE(entry->received.empty());
        }
        Close();
    }
}

TEST_F(SignalFireTest, WithoutAnOrderEntryOrASelectionNothingHappens) {
    CreateWithSignals(true, {{"0700", '1'}});
    // No Order Entry widget is registered yet, so firing opens nothing.
    Fire();
    EXPECT_TRUE(host.opened.empty());

    // With the widget registered but no row selected, firing still opens and loads nothing.
    StandInWidget* entry = host.AddOrderEntry();
    panel->GetSignalList()->UnselectAll();
    Fire();
    EXPECT_TRUE(host.opened.empty());
    EXPECT_TRUE(entry->received.empty());
}

}  // namespace
