// The three grids: counts from all children, cell sizes from the container, placement of the
// active children from the top-left corner, row by row as on screen.
#include "support/EngineFixture.h"

#include "menus/AutoGridLayout.h"
#include "menus/FlexibleGridLayout.h"
#include "menus/MyCustomLayout.h"

#include <string>

namespace quorrel {

using namespace engine;

namespace {

// Runs each grid component on a 1000 by 600 container and compares the cell sizes, counts and
// child rectangles it produces with worked values. Each test adds children, attaches a layout,
// sets its fields and only then lets a frame pass, because the results are read after that frame.
// The container is shared through the fixture: AddChildren fills whichever object it currently
// points to, and Placed measures children against that same object.
class Grids : public EngineFixture {
protected:
    SceneObject* container = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        World::Get().RegisterScene(0, "S", [](World&) {});
        FrameLoop::Boot(0);
        container = World::Get().CreateRoot("Grid");
        container->Place({0.5f, 0.5f}, {1000, 600});
    }
    void AddChildren(int n) {
        for (int i = 0; i < n; ++i) container->AddChild("Cell" + std::to_string(i));
    }
    // A child's rectangle as the layout sees it: x from the left edge, y from the top edge down.
    Rect Placed(int i) const {
        Rect r = container->Child(static_cast<std::size_t>(i))->LocalRect();
        // LocalRect measures y from the bottom edge upwards, so the child's top edge, r.y + r.h,
        // is taken from the container's height. A 100 high child touching the top of the 600 high
        // container has y 500 and comes out as 0.
        return {r.x, container->LocalRect().h - (r.y + r.h), r.w, r.h};
    }
};

struct Counts {
    FlexibleGridLayout::FitType fit;
    // Inputs given to the grid before the frame; 0 stands where the fit type works the number out
    // itself. The next two fields are what the grid must hold afterwards.
    int rowsSet, columnsSet;
    int rows, columns;
};
// How a case reads in a test's listing: ctest otherwise shows the parameter's raw bytes.
void PrintTo(const Counts& c, std::ostream* out) {
    *out << c.rowsSet << " rows and " << c.columnsSet << " columns set";
}

// Grids already brings the test base class, so only the parameter interface is mixed in.
class FlexibleCounts : public Grids, public ::testing::WithParamInterface<Counts> {};

TEST_P(FlexibleCounts, TenChildrenGiveTheRowsAndColumnsOfTheirFitType) {
    const Counts c = GetParam();
    AddChildren(10);
    auto* grid = container->AddComponent<FlexibleGridLayout>();
    grid->fitType = c.fit;
    grid->rows = c.rowsSet;
    grid->columns = c.columnsSet;
    Frames(1);
    // The grid writes its results over the same fields that carried the inputs. For ten children
    // the square root rounds up to 4, and Width then needs 10 / 4 rounded up, 3 rows.
    EXPECT_EQ(grid->rows, c.rows);
    EXPECT_EQ(grid->columns, c.columns);
}

using Fit = FlexibleGridLayout::FitType;
std::string FitName(Fit fit) {
    // Indexed by the enum's value, so the order here must follow that of FitType.
    static const char* const names[] = {"Uniform", "Width", "Height", "FixedRows", "FixedColumns"};
    return names[static_cast<int>(fit)];
}

// Cases are named by fit type alone, and test names must be unique, so a second case for the same
// fit type would need a longer name.
INSTANTIATE_TEST_SUITE_P(FitTypes, FlexibleCounts,
                         ::testing::Values(Counts{Fit::Uniform, 0, 0, 4, 4}, Counts{Fit::Width, 0, 0, 3, 4},
                                           Counts{Fit::Height, 0, 0, 4, 3}, Counts{Fit::FixedColumns, 0, 3, 4, 3},
                                           Counts{Fit::FixedRows, 2, 0, 2, 5}),
                         [](const auto& info) { return FitName(info.param.fit); });

TEST_F(Grids, FlexibleCellsShareTheContainerLessPaddingAndSpacing) {
    AddChildren(9);
    auto* grid = container->AddComponent<FlexibleGridLayout>();
    grid->Padding = {10, 20, 30, 40};
    grid->spacing = {5, 6};
    grid->fitX = grid->fitY = true;
    Frames(1);
    // Three columns leave two gaps: (1000 - 10 - 30) / 3 = 320. Padding reads left, right, top,
    // bottom, as the edge checks below show.
    EXPECT_FLOAT_EQ(grid->cellSize.x, (1000 - 2 * 5 - 30) / 3.0f);
    EXPECT_FLOAT_EQ(grid->cellSize.y, (600 - 2 * 6 - 70) / 3.0f);
    Rect centre = Placed(4), last = Placed(8);
    EXPECT_FLOAT_EQ(centre.x, 10 + grid->cellSize.x + 5);
    EXPECT_FLOAT_EQ(centre.y, 30 + grid->cellSize.y + 6);
    EXPECT_FLOAT_EQ(last.x + last.w, 1000 - 20) << "the last column ends at the right padding";
    EXPECT_NEAR(last.y + last.h, 600 - 40, 1e-3) << "the last row ends at the bottom padding";
}

TEST_F(Grids, FlexibleKeepsTheScenesCellWidthWithoutFitXAndCountsHiddenChildren) {
    AddChildren(10);
    container->Child(2)->SetActive(false);
    auto* grid = container->AddComponent<FlexibleGridLayout>();
    grid->cellSize = {77, 55};
    grid->fitY = true;
    // At 300 wide, four cells of 77 no longer fit, yet the width must stay.
    for (float width : {1000.0f, 300.0f}) {
        container->Size.x = width;
        Frames(1);
        EXPECT_EQ(grid->cellSize.x, 77);
        EXPECT_FLOAT_EQ(grid->cellSize.y, 600 / 4.0f) << "the hidden child still counts: 4 rows";
    }
    // The hidden child takes no cell: the one after it moves into its place.
    EXPECT_FLOAT_EQ(Placed(3).x, 2 * 77);
    // With child 2 hidden, child 9 is the ninth active one: slot 8, which in four columns is row
    // 2, column 0.
    EXPECT_FLOAT_EQ(Placed(9).x, 0);
    EXPECT_FLOAT_EQ(Placed(9).y, 2 * 150);
}

TEST_F(Grids, AutoGridWithAtMostOneColumnStacksEveryChildInOneColumn) {
    for (int given : {0, 1}) {
        SCOPED_TRACE(given);
        // A fresh container per round keeps the previous round's children and layout out of the
        // counts.
        container = World::Get().CreateRoot("Grid" + std::to_string(given));
        container->Place({0.5f, 0.5f}, {1000, 600});
        AddChildren(4);
        auto* grid = container->AddComponent<AutoGridLayout>();
        grid->coloumns = given;
        grid->Padding = {10, 10, 20, 20};
        grid->Spacing = {8, 8};
        Frames(1);
        EXPECT_FLOAT_EQ(grid->CellSize.x, 1000 - 20);
        // Four rows leave three gaps: (600 - 24 - 40) / 4 = 134, which puts child 3 at 20 + 3 *
        // 142 = 446.
        EXPECT_FLOAT_EQ(grid->CellSize.y, (600 - 3 * 8 - 40) / 4.0f);
        EXPECT_EQ(grid->Columns(), 1);
        EXPECT_EQ(grid->Rows(), 4);
        EXPECT_FLOAT_EQ(Placed(3).x, 10);
        EXPECT_NEAR(Placed(3).y, 20 + 3 * (grid->CellSize.y + 8), 1e-3);
        EXPECT_EQ(grid->coloumns, given) << "its own fields stay as the scene set them";
    }
}

TEST_F(Grids, AutoGridByRowsDerivesTheColumns) {
    AddChildren(6);
    auto* grid = container->AddComponent<AutoGridLayout>();
    grid->m_IsColumn = false;
    grid->rows = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(grid->CellSize.x, 1000 / 3.0f);
    EXPECT_FLOAT_EQ(grid->CellSize.y, 300);
    EXPECT_EQ(grid->Columns(), 3);
    // Child 5 is in row 1, column 2 of three columns.
    EXPECT_NEAR(Placed(5).x, 2000 / 3.0f, 1e-3);
    EXPECT_FLOAT_EQ(Placed(5).y, 300);
}

TEST_F(Grids, CustomLayoutSplitsTheHeightOneToFiveBetweenItsTwoRows) {
    AddChildren(10);
    auto* strip = container->AddComponent<MyCustomLayout>();
    strip->rows = 7;
    strip->columns = 1; // overwritten by every pass
    Frames(1);
    EXPECT_EQ(strip->rows, 2);
    EXPECT_EQ(strip->columns, 5);
    // The first and last child of each row are checked: 600 splits into 100 and 500, and ten
    // children over two rows give five columns of 200.
    for (int i : {0, 4}) {
        EXPECT_FLOAT_EQ(Placed(i).y, 0);
        EXPECT_FLOAT_EQ(Placed(i).h, 100);
    }
    for (int i : {5, 9}) {
        EXPECT_FLOAT_EQ(Placed(i).y, 100);
        EXPECT_FLOAT_EQ(Placed(i).h, 500);
    }
    EXPECT_FLOAT_EQ(Placed(9).x, 800);
    EXPECT_FLOAT_EQ(Placed(9).w, 200);
    EXPECT_EQ(strip->cellSize, (Vec2{200, 500})) << "the size of the last child placed";
}

TEST_F(Grids, TooFewChildrenLeaveTheGridsQuiet) {
    auto* flexible = container->AddComponent<FlexibleGridLayout>();
    flexible->fitX = flexible->fitY = true;
    flexible->cellSize = {50, 50};
    SceneObject* other = World::Get().CreateRoot("Strip");
    other->AddChild("Only");
    other->AddComponent<MyCustomLayout>();
    Frames(1);
    EXPECT_EQ(flexible->cellSize, (Vec2{50, 50})) << "no children: nothing to size";
    // One child over two rows gives 1 / 2 = 0 columns in whole numbers, a count the layout must
    // survive without logging anything.
    EXPECT_EQ(other->GetComponent<MyCustomLayout>()->columns, 0);
    EXPECT_TRUE(Log::Lines().empty());
}

} // namespace

} // namespace quorrel
