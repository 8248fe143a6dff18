// The lists' cell renderers drawn into a bitmap: backgrounds and text colours from the
// list's model, text placement, the status icons and the instrument's asset icon.
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/splitter.h>

#include "ListPanelFixture.h"
#include "engine/records/Instrument.h"
#include "engine/records/Order.h"
#include "window/lists/OrderRenderers.h"
#include "window/lists/StrategyRenderers.h"

namespace {

const wxColour WHITE(255, 255, 255);
const wxColour TEXT(0, 0, 255);
const wxColour NEGATIVE(255, 0, 0);
const wxColour BUY(0, 200, 0);
const wxColour SELL(200, 0, 200);
const wxColour ORDER_MODE(250, 200, 0);

// A white canvas to draw one cell on.
class Canvas {
public:
    Canvas() : bitmap(200, 24, 24) {
        dc.SelectObject(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    ~Canvas() { dc.SelectObject(wxNullBitmap); }

    wxImage Image() {
        dc.SelectObject(wxNullBitmap);
        wxImage image = bitmap.ConvertToImage();
        dc.SelectObject(bitmap);
        return image;
    }

    wxBitmap bitmap;
    wxMemoryDC dc;
};

wxColour Pixel(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The columns where something other than the background (white unless given) was
// drawn, and whether reddish or bluish ink was among it.
struct Ink {
    int left = -1, right = -1;
    bool red = false, blue = false;
};

Ink InkOf(const wxImage& image, const wxColour& background = WHITE) {
    Ink ink;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight(); ++y) {
            const wxColour c = Pixel(image, x, y);
            if (c == background)
                continue;
            if (ink.left < 0)
                ink.left = x;
            ink.right = x;
            ink.red |= c.Red() > c.Blue() + 60;
            ink.blue |= c.Blue() > c.Red() + 60;
        }
    return ink;
}

class RenderersTest : public ListPanelFixture {
protected:
    void SetUp() override {
        ListPanelFixture::SetUp();
        StrategyModel* strategies = panel->GetStrategyModel();
        strategies->textColour = TEXT;
        strategies->negativeColour = NEGATIVE;
        strategies->buyColour = BUY;
        strategies->sellColour = SELL;
        strategies->orderModeColour = ORDER_MODE;
        OrderModel* orders = panel->GetOrderModel();
        orders->textColour = TEXT;
        orders->buyColour = BUY;
        orders->sellColour = SELL;
    }

    // The renderer in a column of the list, which owns it from then on.
    template <class Renderer>
    Renderer* InList(wxDataViewCtrlEx* list, Renderer* renderer, unsigned int modelColumn) {
        list->AppendColumn(new wxDataViewColumn("test", renderer, modelColumn, 80), 80);
        return renderer;
    }

    const wxRect cell{0, 0, 200, 24};
};

TEST_F(RenderersTest, AmountInBracketsAndNegativeColourFlushRight) {
    auto* renderer = InList(panel->GetStrategyList(), new AmountRenderer(), 12);
    Canvas negative;
    renderer->SetValue(wxVariant("-1,234.50"));
    ASSERT_TRUE(renderer->Render(cell, &negative.dc, 0));
    const Ink red = InkOf(negative.Image());
    EXPECT_TRUE(red.red);
    EXPECT_FALSE(red.blue);
    EXPECT_NEAR(red.right, cell.width - 1 - TextCellRenderer::RIGHT_MARGIN, 1)
        << "right-aligned, clear of the edge";

    Canvas positive;
    renderer->SetValue(wxVariant("1,234.50"));
    renderer->Render(cell, &positive.dc, 0);
    const Ink blue = InkOf(positive.Image());
    EXPECT_TRUE(blue.blue);
    EXPECT_FALSE(blue.red);
    // The brackets make the negative amount wider than the same digits.
    EXPECT_LT(red.left, blue.left);

    Canvas dash;
    renderer->SetValue(wxVariant("-"));
    renderer->Render(cell, &dash.dc, 0);
    EXPECT_TRUE(InkOf(dash.Image()).blue) << "a lone dash is drawn as it is";
}

TEST_F(RenderersTest, ModeBackgroundOnlyForOrder) {
    auto* renderer = InList(panel->GetStrategyList(), new StrategyModeRenderer(), 1);
    EXPECT_EQ(renderer->GetSize(), wxSize(-1, -1));
    Canvas order;
    renderer->SetValue(wxVariant("Order"));
    renderer->RenderBackground(&order.dc, cell);
    EXPECT_EQ(Pixel(order.Image(), 2, 2), ORDER_MODE);

    Canvas signal;
    renderer->SetValue(wxVariant("Signal"));
    renderer->RenderBackground(&signal.dc, cell);
    EXPECT_EQ(Pixel(signal.Image(), 2, 2), WHITE);
    renderer->Render(cell, &signal.dc, 0);
    const Ink ink = InkOf(signal.Image());
    EXPECT_TRUE(ink.blue);
    // Centred: as much room on either side, give or take a pixel of glyph bearing.
    EXPECT_NEAR(ink.left, cell.width - 1 - ink.right, 3);
}

TEST_F(RenderersTest, BuyAndSellBackgroundsAndAlignment) {
    auto* centred = InList(panel->GetStrategyList(), new StrategyBuyRenderer(wxALIGN_CENTER), 4);
    auto* right = InList(panel->GetStrategyList(), new StrategySellRenderer(), 7);

    Canvas buy;
    centred->SetValue(wxVariant("12"));
    centred->RenderBackground(&buy.dc, cell);
    EXPECT_EQ(Pixel(buy.Image(), 1, 1), BUY);
    Canvas buyText;
    centred->Render(cell, &buyText.dc, 0);
    const Ink centredInk = InkOf(buyText.Image());
    EXPECT_NEAR(centredInk.left, cell.width - 1 - centredInk.right, 3);

    Canvas sell;
    right->SetValue(wxVariant("-"));
    right->RenderBackground(&sell.dc, cell);
    EXPECT_EQ(Pixel(sell.Image(), 1, 1), SELL);
    Canvas sellText;
    right->SetValue(wxVariant("1,500"));
    right->Render(cell, &sellText.dc, 0);
    EXPECT_NEAR(InkOf(sellText.Image(), SELL).right,
                cell.width - 1 - TextCellRenderer::RIGHT_MARGIN, 1);
}

TEST_F(RenderersTest, SideBackgroundIsBuyOnlyForB) {
    auto* renderer = InList(panel->GetSignalList(), new OrderSideRenderer(), 6);
    const std::pair<const char*, wxColour> cases[] = {
        {"B", BUY}, {"S", SELL}, {"SS", SELL}, {"", SELL}};
    for (const auto& [text, colour] : cases) {
        Canvas canvas;
        renderer->SetValue(*text ? wxVariant(text) : wxVariant());
        renderer->RenderBackground(&canvas.dc, cell);
        EXPECT_EQ(Pixel(canvas.Image(), 1, 1), colour) << "'" << text << "'";
    }
}

TEST_F(RenderersTest, RenderersOutsideTheirListsStillDraw) {
    AmountRenderer amount;
    OrderSideRenderer side;
    Canvas canvas;
    amount.SetValue(wxVariant("-5.00"));
    EXPECT_TRUE(amount.Render(cell, &canvas.dc, 0));
    side.SetValue(wxVariant("B"));
    side.RenderBackground(&canvas.dc, cell);
    EXPECT_TRUE(side.Render(cell, &canvas.dc, 0));
}

// Pictures load from "./icon/" under the working directory.
class WorkingFolder {
public:
    explicit WorkingFolder(const wxString& folder) : previous(wxGetCwd()) {
        wxSetWorkingDirectory(folder);
    }
    ~WorkingFolder() { wxSetWorkingDirectory(previous); }

private:
    wxString previous;
};

TEST_F(RenderersTest, StatusIconsByCellText) {
    WorkingFolder inProject(wxFileName(ICON_FOLDER, "").GetPath(wxPATH_GET_VOLUME) + "/..");
    StrategyStatusRenderer renderer;
    const wxBitmap& online = renderer.IconFor("R");
    const wxBitmap& offline = renderer.IconFor("S");
    const wxBitmap& error = renderer.IconFor("E");
    EXPECT_NE(&online, &offline);
    EXPECT_NE(&online, &error);
    EXPECT_NE(&offline, &error);
    EXPECT_EQ(&renderer.IconFor(""), &error);
    EXPECT_EQ(&renderer.IconFor("x"), &error);
    EXPECT_EQ(online.GetSize(), wxSize(16, 16));

    Canvas canvas;
    renderer.SetValue(wxVariant("R"));
    renderer.Render(cell, &canvas.dc, 0);
    const Ink ink = InkOf(canvas.Image());
    EXPECT_GE(ink.left, (cell.width - 16) / 2);
    EXPECT_LE(ink.right, (cell.width - 16) / 2 + 15);
}

TEST_F(RenderersTest, StatusRendererWithoutIconFilesKeepsWorking) {
    TempFolder empty;
    WorkingFolder inEmpty(empty.path);
    StrategyStatusRenderer renderer;
    Canvas canvas;
    renderer.SetValue(wxVariant("R"));
    EXPECT_TRUE(renderer.Render(cell, &canvas.dc, 0));
}

TEST_F(RenderersTest, InstrumentNameWithItsAssetIcon) {
    TempFolder folder;
    wxFileName::Mkdir(folder.path + "/icon/asset", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxImage green(12, 12);
    green.SetRGB(wxRect(0, 0, 12, 12), 0, 200, 0);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    ASSERT_TRUE(green.SaveFile(folder.path + "/icon/asset/EQ.png", wxBITMAP_TYPE_PNG));
    WorkingFolder inFolder(folder.path);

    Instrument instrument;
    instrument.product = "EQ";
    instrument.name = "Tencent";
    Order order;
    order.instrument = &instrument;
    EXPECT_TRUE(InstrumentNameRenderer::AssetIcon(&order).IsOk());
    Order withoutInstrument;
    EXPECT_FALSE(InstrumentNameRenderer::AssetIcon(&withoutInstrument).IsOk());
    // Product texts with a separator get no picture, even where the path they would make
    // leads to one; any other text names a file in the folder, the empty one ".png".
    ASSERT_TRUE(green.SaveFile(folder.path + "/icon/outside.png", wxBITMAP_TYPE_PNG));
    wxFileName::Mkdir(folder.path + "/icon/asset/sub", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ASSERT_TRUE(green.SaveFile(folder.path + "/icon/asset/sub/EQ.png", wxBITMAP_TYPE_PNG));
    for (const char* product : {"../outside", "sub/EQ", "sub\\EQ", "..", "."}) {
        instrument.product = product;
        EXPECT_FALSE(InstrumentNameRenderer::AssetIcon(&order).IsOk()) << product;
    }
    // An empty product names the file ".png" of the asset folder, which stays inside it.
    instrument.product = "";
    EXPECT_FALSE(InstrumentNameRenderer::AssetIcon(&order).IsOk());
    ASSERT_TRUE(green.SaveFile(folder.path + "/icon/asset/.png", wxBITMAP_TYPE_PNG));
    EXPECT_TRUE(InstrumentNameRenderer::AssetIcon(&order).IsOk());
    instrument.product = "EQ";

    OrderModel* model = panel->GetOrderModel();
    auto* renderer = InList(panel->GetSignalList(), new InstrumentNameRenderer(), 5);
    wxVariant value;
    OrderColumnValue(model, value, 5, &order);
    renderer->SetValue(value);
    Canvas canvas;
    const wxRect name = renderer->DrawIcon(cell, canvas.dc);
    EXPECT_EQ(name.x, cell.height) << "the icon takes a square as wide as the row is high";
    EXPECT_EQ(name.GetRight(), cell.GetRight());
    EXPECT_GE(name.y, 0);
    const wxImage drawn = canvas.Image();
    EXPECT_EQ(Pixel(drawn, 5, (cell.height - 12) / 2 + 5), wxColour(0, 200, 0));
    EXPECT_EQ(Pixel(drawn, 5, 0), WHITE) << "the icon is centred vertically";

    // Without an icon file the name keeps the whole width.
    instrument.product = "FX";
    OrderColumnValue(model, value, 5, &order);
    renderer->SetValue(value);
    Canvas plain;
    EXPECT_EQ(renderer->DrawIcon(cell, plain.dc).x, cell.x);
    EXPECT_EQ(InkOf(plain.Image()).left, -1) << "nothing drawn";
}

// Notes when the list draws a row: a list draws every shown cell of a row in one pass,
// so once this first column has been drawn, so have the others of that pass.
class DrawProbe : public wxDataViewCustomRenderer {
public:
    explicit DrawProbe(bool* drawn) : wxDataViewCustomRenderer("string"), drawn(drawn) {}
    bool SetValue(const wxVariant&) override { return true; }
    bool GetValue(wxVariant&) const override { return true; }
    wxSize GetSize() const override { return wxSize(8, 8); }
    bool Render(wxRect, wxDC*, int) override {
        *drawn = true;
        return true;
    }

private:
    bool* drawn;
};

// Adds a probe column, which makes the list lay out and draw itself again; waits for
// that draw on the event loop and reads back the screen's pixel at the middle of a
// cell's left end, beside the cell's text.
class ShownList {
public:
    explicit ShownList(wxDataViewCtrlEx* list) : list(list) {}

    // Two rounds: the first draw may still come before the list's last layout; the
    // second is of the settled list.
    void Draw() {
        list->UnselectAll();
        for (int pass = 0; pass < 2; ++pass) {
            if (probe)
                list->DeleteColumn(probe);
            drawn = false;
            probe = new wxDataViewColumn("", new DrawProbe(&drawn), 0, 12);
            list->PrependColumn(probe);
            wxGUIEventLoop loop;
            wxEventLoopActivator active(&loop);
            // Each round waits for the next event; drawing a shown window takes a few.
            // The bound only ends a wait for a draw that is never coming.
            for (int round = 0; round < 1000 && !drawn; ++round)
                loop.DispatchTimeout(1000);
            ASSERT_TRUE(drawn) << "the list was never drawn";
            ProcessPendingEvents();
        }
    }

    wxColour CellPixel(unsigned int row, unsigned int modelColumn) const {
        wxDataViewColumn* column = nullptr;
        for (unsigned int i = 0; i < list->GetColumnCount(); ++i)
            if (list->GetColumn(i)->GetModelColumn() == modelColumn &&
                list->GetColumn(i)->GetTitle() != "")
                column = list->GetColumn(i);
        const auto* model = static_cast<wxDataViewVirtualListModel*>(list->GetModel());
        const wxRect cell = list->GetItemRect(model->GetItem(row), column);
        const wxPoint at = list->ClientToScreen(wxPoint(cell.x + 2, cell.y + cell.height / 2));
        wxBitmap pixel(1, 1, 24);
        wxMemoryDC memory(pixel);
        wxScreenDC screen;
        memory.Blit(0, 0, 1, 1, &screen, at.x, at.y);
        memory.SelectObject(wxNullBitmap);
        const wxImage image = pixel.ConvertToImage();
        return Pixel(image, 0, 0);
    }

    // The cell's pixel once it shows the expected colour, or what it shows when a
    // generous bound of event-loop rounds has passed: on a loaded machine the toolkit may
    // lay the list out and draw it again after the probe's draw.
    wxColour CellPixelOnceDrawn(unsigned int row, unsigned int modelColumn,
                                const wxColour& expected) const {
        wxColour shown = CellPixel(row, modelColumn);
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        for (int round = 0; round < 200 && shown != expected; ++round) {
            loop.DispatchTimeout(50);
            ProcessPendingEvents();
            shown = CellPixel(row, modelColumn);
        }
        return shown;
    }

private:
    wxDataViewCtrlEx* list;
    wxDataViewColumn* probe = nullptr;
    bool drawn = false;
};

// What the user sees: the lists paint the backgrounds of their special cells.
TEST_F(RenderersTest, ShownListsPaintTheirCellBackgrounds) {
    // Room for the special columns of both lists, side by side, laid out once.
    frame->SetClientSize(1200, 600);
    panel->GetSplitter()->SetSashPosition(650, true);
    ShowPage(panel->GetSignalList());
    wxDataViewCtrlEx* strategies = panel->GetStrategyList();
    wxDataViewCtrlEx* signals = panel->GetSignalList();
    ASSERT_EQ(strategies->GetColumnCount(), STRATEGY_COLUMNS) << "the layout builds every column";
    for (wxDataViewCtrlEx* list : {strategies, signals})
        for (unsigned int i = 0; i < list->GetColumnCount(); ++i)
            list->SetColumnWidth(list->GetColumn(i), 70);

    Strategy* alpha = Named("Alpha");
    alpha->mode = MODE_ORDER;
    alpha->buy_nb = 2;
    StrategyModel* model = panel->GetStrategyModel();
    model->rows = {alpha, Named("Beta")};
    model->Reset(2);
    Order buy, sell;
    buy.side = '1';
    sell.side = '2';
    OrderModel* orders = panel->GetOrderModel();
    orders->rows = {&buy, &sell};
    orders->Reset(2);
    ProcessPendingEvents();

    ShownList shownStrategies(strategies);
    shownStrategies.Draw();
    EXPECT_EQ(shownStrategies.CellPixelOnceDrawn(0, 1, ORDER_MODE), ORDER_MODE) << "Mode: Order";
    EXPECT_NE(shownStrategies.CellPixel(1, 1), ORDER_MODE) << "Mode: Signal";
    const ShownList& shown = shownStrategies;
    for (unsigned int row : {0u, 1u}) {
        EXPECT_EQ(shown.CellPixelOnceDrawn(row, 4, BUY), BUY) << "Nb(Buy), row " << row;
        EXPECT_EQ(shown.CellPixelOnceDrawn(row, 5, BUY), BUY) << "Qty(Buy), row " << row;
        EXPECT_EQ(shown.CellPixelOnceDrawn(row, 6, SELL), SELL) << "Nb(Sell), row " << row;
        EXPECT_EQ(shown.CellPixelOnceDrawn(row, 7, SELL), SELL) << "Qty(Sell), row " << row;
    }
    ShownList shownSignals(signals);
    shownSignals.Draw();
    EXPECT_EQ(shownSignals.CellPixelOnceDrawn(0, 6, BUY), BUY) << "B/S: B";
    EXPECT_EQ(shownSignals.CellPixelOnceDrawn(1, 6, SELL), SELL) << "B/S: S";

    orders->rows.clear();  // the orders are this test's
    orders->Reset(0);
    ProcessPendingEvents();
}

}  // namespace
