// Cost of one new signal in a sorted Signals list, at 10^3 and 10^5 rows: the order
// route hands the panel an order, and the next idle event puts it in its place and
// tells the list control. A row added to a long list should cost little more than one
// added to a short list. Runs in a real window, so it needs a display (xvfb-run);
// without one these benchmarks are skipped.
//
// Each timed iteration is a batch of kBatch signals, one after another, each with its
// own idle event; "per_signal" is the time of one of them. Between batches, with the
// timer paused once, the batch's rows are taken out again one by one, so that every
// batch adds to the same number of rows (a batch adds about 6% to the 10^3 rows as it
// goes).
//
// Two sort columns: "Date/Time", where a new signal is the newest and goes last, and
// "Qty", where it lands anywhere among the rows. The "...AndToolkit" runs also let the
// toolkit do the work the change left it (laying out and measuring rows) before the
// next signal comes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "SpeedBench.h"
#include "TempDir.h"
#include "engine/records/Order.h"
#include "host/StandInHost.h"
#include "platform/wxDataViewCtrlEx.h"
#include "shell/Application.h"
#include "window/lists/OrderModel.h"
#include "window/panel/Strategies.h"

namespace {

constexpr unsigned int kDateTimeColumn = 12;
constexpr int kBatch = 64;
constexpr int kSpareOrders = 4096;

// Lets the toolkit handle everything it has ready, without waiting for more.
void RunToolkit() {
    wxTheApp->ProcessPendingEvents();
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        while (loop->Pending())
            loop->Dispatch();
    wxYield();
}

// A panel on the stand-in host, in a shown frame, the way the host builds it.
class Harness {
public:
    Harness() {
        if (folder.path.empty())
            std::abort();
        host.userDataDir = folder.path;
        application = std::make_unique<Application>(&host, &Strategies::Create);
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(900, 500));
        parent = new wxPanel(frame);
        panel = static_cast<Strategies*>(
            application->CreatePanel(frame, parent, &layout, &settings, 0));
        frame->Show();
        RunToolkit();
    }

    ~Harness() {
        Clear();
        application->ClosePanel(parent, true);
        RunToolkit();
        frame->Destroy();
        RunToolkit();
        wxTheApp->ProcessIdle();
        application.reset();
    }

    // The Signals list shows `count` orders sorted ascending by the model column, and the
    // spare orders are ready to arrive one at a time.
    void Fill(unsigned int column, int count) {
        Clear();
        std::mt19937 random(20);
        std::uniform_int_distribution<int> quantity(1, 1000000);
        const auto make = [&](int sequence) {
            auto order = std::make_unique<Order>();
            char stamp[32];
            std::snprintf(stamp, sizeof stamp, "2026-12-14 %09d", sequence);
            order->created_time = stamp;
            order->order_qty = quantity(random);
            order->code = "600000";
            order->text = "Alpha";
            return order;
        };
        for (int index = 0; index < count; ++index)
            listed.push_back(make(index));
        for (int index = 0; index < kSpareOrders; ++index)
            spare.push_back(make(count + index));
        wxDataViewCtrlEx* list = panel->GetSignalList();
        for (unsigned int index = 0; index < list->GetColumnCount(); ++index)
            if (list->GetColumn(index)->GetModelColumn() == column)
                list->GetColumn(index)->SetSortOrder(true);
        for (const auto& order : listed)
            panel->ShowSignal(order.get());
        Idle();
        RunToolkit();
    }

    // The idle event that follows a burst of arrivals.
    void Idle() {
        wxIdleEvent idle;
        panel->ProcessWindowEvent(idle);
    }

    // Takes the orders out again, so that every batch adds to the same number of rows.
    // Each is found by a search in the sorted rows, as its arrival found its place, and
    // taken out on its own: a pass over every row would leave the caches full of rows
    // that the next batch does not need, and time it as if they were cold.
    void Remove(const std::vector<Order*>& orders, unsigned int column) {
        OrderModel* model = panel->GetOrderModel();
        auto& rows = model->rows;
        const auto less = [column](const Order* a, const Order* b) {
            return OrderColumnLess(column, a, b);
        };
        for (const Order* order : orders) {
            const auto [first, last] = std::equal_range(rows.begin(), rows.end(), order, less);
            const auto found = std::find(first, last, order);
            if (found == last)
                std::abort();  // every added order stands in the rows
            const auto row = static_cast<unsigned int>(found - rows.begin());
            rows.erase(found);
            model->RowDeleted(row);
        }
    }

    Strategies* panel = nullptr;
    std::vector<std::unique_ptr<Order>> spare;

private:
    void Clear() {
        OrderModel* model = panel->GetOrderModel();
        model->rows.clear();  // the orders are the harness's own
        model->Reset(0);
        listed.clear();
        spare.clear();
    }

    TempDir folder;  // removed after everything that uses it
    StandInHost host;
    std::unique_ptr<Application> application;
    wxFrame* frame = nullptr;
    wxPanel* parent = nullptr;
    Ptree layout, settings;
    std::vector<std::unique_ptr<Order>> listed;
};

// One panel for every window benchmark, made by the first one that runs.
std::unique_ptr<Harness> harness;

void AddOneSignal(benchmark::State& state, bool runToolkit) {
    if (!WindowsAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    if (!harness)
        harness = std::make_unique<Harness>();
    const auto column = static_cast<unsigned int>(state.range(1));
    harness->Fill(column, static_cast<int>(state.range(0)));
    size_t next = 0;
    std::vector<Order*> batch(kBatch);
    for (auto _ : state) {
        for (Order*& order : batch) {
            order = harness->spare[next++ % harness->spare.size()].get();
            harness->panel->ShowSignal(order);
            harness->Idle();
            if (runToolkit)
                RunToolkit();
        }
        state.PauseTiming();
        harness->Remove(batch, column);
        RunToolkit();
        state.ResumeTiming();
    }
    state.counters["per_signal"] = benchmark::Counter(
        kBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(column == kDateTimeColumn ? "by Date/Time" : "by Qty");
}

void AddSignal(benchmark::State& state) { AddOneSignal(state, false); }
void AddSignalAndToolkit(benchmark::State& state) { AddOneSignal(state, true); }

void Sizes(benchmark::internal::Benchmark* bench) {
    // The first argument varies fastest: each 10^3 run is followed by its 10^5 run.
    bench->ArgNames({"rows", "column"});
    bench->ArgsProduct({{1000, 100000}, {kDateTimeColumn, ORDER_QTY_COLUMN}});
    bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(AddSignal)->Name("Signals/Add")->Apply(Sizes);
BENCHMARK(AddSignalAndToolkit)->Name("Signals/AddAndToolkit")->Apply(Sizes);

}  // namespace

void CloseBenchWindows() {
    harness.reset();
}
