// The engine's grid: where child i lands for each start corner, start axis and constraint.
#include "support/EngineFixture.h"

#include "engine/ui/GridLayout.h"

#include <string>

namespace quorrel {

using namespace engine;

namespace {

struct GridCase {
    const char* name;
    GridCorner corner;
    LayoutGroup::Axis axis;
    GridConstraint constraint;
    int count;
    // (column, row) of children 0, 1 and 4 of five, counted from the top-left cell
    int cells[3][2];
};
// How a case reads in a test's listing: ctest otherwise shows the parameter's raw bytes.
void PrintTo(const GridCase& c, std::ostream* out) { *out << c.name; }

class GridPlacement : public EngineFixture, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridPlacement, FillsFromTheStartCornerAlongTheStartAxis) {
    const GridCase c = GetParam();
    World::Get().RegisterScene(0, "S", [](World&) {});
    FrameLoop::Boot(0);
    SceneObject* box = World::Get().CreateRoot("Box");
    box->Place({0.5f, 0.5f}, {350, 500});
    for (int i = 0; i < 5; ++i) box->AddChild("C" + std::to_string(i));
    auto* grid = box->AddComponent<GridLayout>();
    grid->CellSize = {100, 50};
    grid->Spacing = {10, 20};
    grid->Padding = {5, 0, 7, 0};
    grid->StartCorner = c.corner;
    grid->StartAxis = c.axis;
    grid->Constraint = c.constraint;
    grid->ConstraintCount = c.count;
    Frames(1);
    // Children 0 and 1 show the start corner and the axis, child 4 where the grid has wrapped to.
    const int which[] = {0, 1, 4};
    for (int k = 0; k < 3; ++k) {
        Rect r = box->Child(static_cast<std::size_t>(which[k]))->LocalRect();
        // LocalRect measures y upwards from the bottom of the box, while the table counts rows
        // from the top.
        float fromTop = 500 - (r.y + r.h);
        EXPECT_FLOAT_EQ(r.x, 5 + c.cells[k][0] * 110.0f) << c.name << " child " << which[k];
        // A row step is 50 + 20 = 70, so child 4 of "two columns", in row 2, starts 7 + 140 = 147
        // below the top.
        EXPECT_FLOAT_EQ(fromTop, 7 + c.cells[k][1] * 70.0f) << c.name << " child " << which[k];
        EXPECT_EQ(r.w, 100);
        EXPECT_EQ(r.h, 50);
    }
}

using A = LayoutGroup::Axis;
INSTANTIATE_TEST_SUITE_P(
    Settings, GridPlacement,
    ::testing::Values(
        // 350 px wide fits three 100 px cells with 10 px between them.
        GridCase{"flexible", GridCorner::UpperLeft, A::Horizontal, GridConstraint::Flexible, 0, {{0, 0}, {1, 0}, {1, 1}}},
        GridCase{"two columns", GridCorner::UpperLeft, A::Horizontal, GridConstraint::FixedColumnCount, 2,
                 {{0, 0}, {1, 0}, {0, 2}}},
        GridCase{"columns first", GridCorner::UpperLeft, A::Vertical, GridConstraint::FixedRowCount, 2,
                 {{0, 0}, {0, 1}, {2, 0}}},
        GridCase{"from lower right", GridCorner::LowerRight, A::Horizontal, GridConstraint::FixedColumnCount, 2,
                 {{1, 2}, {0, 2}, {1, 0}}}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so "two columns" becomes
        // "twocolumns".
        std::string name = info.param.name;
        std::erase(name, ' ');
        return name;
    });

} // namespace

} // namespace quorrel
