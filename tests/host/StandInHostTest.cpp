// The stand-in terminal that the other tests lean on: it must hand out what it was
// given and record what it was asked, in order.
#include <gtest/gtest.h>

#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "engine/records/Position.h"
#include "engine/records/Price.h"
#include "host/StandInHost.h"
#include "shell/HostEvents.h"

namespace {

// The position map's key is the account, the code and the exchange joined with nothing between
// them, so "ACC", "0700" and "HKEX" are found under "ACC0700HKEX".
TEST(StandInHost, HandsOutItsRecordsThroughTheHostInterface) {
    StandInHost standIn;
    HostApi& host = standIn;
    Instrument* instrument = standIn.AddInstrument("0700", "HKEX");
    Order* order = standIn.AddOrder("O-1");
    Position* position = standIn.AddPosition("ACC", "0700", "HKEX");

    EXPECT_EQ(host.FindInstrument("0700", "HKEX"), instrument);
    // An instrument is looked up by code and exchange together: the same code on another exchange
    // gives nullptr.
    EXPECT_EQ(host.FindInstrument("0700", "SSE"), nullptr);
    EXPECT_EQ(host.GetOrders("")->at("O-1"), order);
    EXPECT_EQ(host.GetPositions("")->at("ACC0700HKEX"), position);
    standIn.hasOrders = false;
    // With hasOrders cleared, GetOrders returns nullptr, not an empty map.
    EXPECT_EQ(host.GetOrders(""), nullptr);
}

TEST(StandInHost, KeepsSubscriptionCallbacksForLaterDelivery) {
    StandInHost standIn;
    HostApi& host = standIn;
    Instrument* instrument = standIn.AddInstrument("0700", "HKEX");
    Price* price = standIn.Own<Price>();
    void* delivered = nullptr;
    // The callback is only stored here; the test calls it by hand further down to act as a
    // delivery.
    host.SubscribePrice(nullptr, instrument, "", [&](void* object) { delivered = object; });
    host.UnsubscribePrice(nullptr, instrument, "");

    // Both calls are recorded, the unsubscribe last with subscribe false, yet
    // Subscriptions("price") yields one entry.
    const auto calls = standIn.Subscriptions("price");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0]->instrument, instrument);
    calls[0]->callback(price);
    EXPECT_EQ(delivered, price);
    EXPECT_FALSE(standIn.subscriptions.back().subscribe);
}

TEST(StandInHost, FixMessagesRecordEveryFieldInOrder) {
    StandInHost standIn;
    FixSession* session = standIn.GetSession();
    FixMessage* message = session->NewMessage("D");
    message->Header().SetString(116, "TRADER1");
    // Each field is recorded with a type letter and its text: '1' becomes {'c', 54, "1"}, 100
    // becomes "100", 12.5 becomes "12.5", and a null string becomes "".
    message->Body().SetChar(54, '1').SetInt(38, 100).SetDouble(44, 12.5).SetString(1, nullptr);
    standIn.SendFixMessage(session, message, "D", true, false, false);
    session->ReleaseMessage(message);

    // The record stays in session.messages after ReleaseMessage, with released set.
    auto* recorded = standIn.session.messages.at(0).get();
    EXPECT_EQ(recorded->type, "D");
    EXPECT_TRUE(recorded->released);
    EXPECT_EQ(recorded->body.fields,
              (std::vector<FixField>{{'c', 54, "1"}, {'i', 38, "100"}, {'d', 44, "12.5"},
                                     {'s', 1, ""}}));
    EXPECT_EQ(standIn.sent.at(0).type, "D");
    standIn.session.refuseMessages = true;
    // With refuseMessages set, NewMessage returns nullptr.
    EXPECT_EQ(session->NewMessage("F"), nullptr);
}

// Each send is recorded as its own copy, so the second send does not overwrite the first. The
// fields also do not pile up: each send holds only the header and body fields set just before it.
TEST(StandInHost, EachSendOfARefilledMessageKeepsWhatItCarried) {
    StandInHost standIn;
    FixSession* session = standIn.GetSession();
    FixMessage* message = session->NewMessage("D");
    for (const char* symbol : {"0700", "0005"}) {
        message->Header().SetString(116, "TRADER1");
        message->Body().SetString(55, symbol).SetChar(54, '2');
        standIn.SendFixMessage(session, message, "D", true, false, false);
    }
    ASSERT_EQ(standIn.sent.size(), 2u);
    for (std::size_t send = 0; send < 2; ++send) {
        EXPECT_EQ(standIn.sent[send].header, (std::vector<FixField>{{'s', 116, "TRADER1"}}));
        EXPECT_EQ(standIn.sent[send].body,
                  (std::vector<FixField>{{'s', 55, send == 0 ? "0700" : "0005"},
                                         {'c', 54, "2"}}));
    }
}

TEST(StandInHost, OrderEntryKeepsTheBroadcastEventsPayloadAndSender) {
    StandInHost standIn;
    StandInWidget* entry = standIn.AddOrderEntry();
    EXPECT_EQ(standIn.FindWidget("Order Entry"), entry);
    // The entry widget accepts direct orders but not strategy starts.
    EXPECT_TRUE(entry->Accepts(RIGHT_DIRECT_ORDER));
    EXPECT_FALSE(entry->Accepts(RIGHT_START_STRATEGY));

    Order order;
    int sender = 0;
    {
        wxCommandEvent event(wxEVT_MENU, ID_HOST_LOAD_ORDER);
        event.SetInt(3);
        event.SetClientData(&order);
        // The tag set here is what arrives as clientObject.
        SetEventTag(event, &sender);
        entry->BroadcastEvent(event, nullptr, nullptr);
    }
    ASSERT_EQ(entry->received.size(), 1u);
    const StandInWidget::Received& got = entry->received[0];
    EXPECT_EQ(got.id, ID_HOST_LOAD_ORDER);
    EXPECT_EQ(got.integer, 3);
    EXPECT_EQ(got.clientData, &order);
    EXPECT_EQ(got.clientObject, &sender);
}

}  // namespace
