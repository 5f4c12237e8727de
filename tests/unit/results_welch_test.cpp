#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "results/run_statistics.h"
#include "results/student_t.h"
#include "results/welch_test.h"

namespace fw {
namespace {

TEST(RegularizedIncompleteBeta, ClosedFormsAndSymmetry) {
    struct Case {
        double a, b, x, expected;
    };
    // I_x(a, 1) = x^a, I_x(1, b) = 1 - (1 - x)^b, I_1/2(a, a) = 1/2,
    // I_x(1/2, 1/2) = 2 asin(sqrt x) / pi, and the ends 0 and 1.
    const Case cases[] = {
        {3, 1, 0.4, std::pow(0.4, 3)},
        {2.5, 1, 0.9, std::pow(0.9, 2.5)},
        {1, 4, 0.3, 1 - std::pow(0.7, 4)},
        {1, 0.5, 0.99, 1 - std::pow(0.01, 0.5)},
        {7, 7, 0.5, 0.5},
        {150, 150, 0.5, 0.5},
        {0.5, 0.5, 0.2, 2 * std::asin(std::sqrt(0.2)) / std::numbers::pi},
        {0.5, 0.5, 0.95, 2 * std::asin(std::sqrt(0.95)) / std::numbers::pi},
        {2, 3, 0, 0},
        {2, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << " b " << c.b << " x " << c.x);
        EXPECT_NEAR(RegularizedIncompleteBeta(c.a, c.b, c.x), c.expected, 1e-12);
        // I_x(a, b) = 1 - I_(1-x)(b, a), computed on the other side of the switch.
        EXPECT_NEAR(RegularizedIncompleteBeta(c.b, c.a, 1 - c.x), 1 - c.expected, 1e-12);
    }
    EXPECT_TRUE(std::isnan(RegularizedIncompleteBeta(0, 1, 0.5)));
    EXPECT_TRUE(std::isnan(RegularizedIncompleteBeta(1, -1, 0.5)));
    EXPECT_TRUE(std::isnan(RegularizedIncompleteBeta(1, 1, 1.5)));
    EXPECT_TRUE(std::isnan(RegularizedIncompleteBeta(1, 1, std::nan(""))));
}

TEST(StudentTwoSidedP, ExactFormsAndTextbookCriticalValues) {
    constexpr double pi = std::numbers::pi;
    struct Case {
        const char* name;
        double t, df, p, tolerance;
    };
    const Case cases[] = {
        // One degree of freedom is the Cauchy distribution, two have a closed form.
        {"df 1, t 1", 1, 1, 0.5, 1e-12},
        {"df 1, t 3", 3, 1, 1 - 2 * std::atan(3.0) / pi, 1e-12},
        {"df 2, t 1.5", 1.5, 2, 1 - 1.5 / std::sqrt(2 + 1.5 * 1.5), 1e-12},
        {"df 2, t -4", -4, 2, 1 - 4 / std::sqrt(2 + 16.0), 1e-12},
        {"t 0", 0, 9, 1, 1e-15},
        // Critical values of the usual table (three decimals): two-sided 5 % and 1 %.
        {"t(0.975, 1)", 12.706, 1, 0.05, 2e-5},
        {"t(0.975, 2)", 4.303, 2, 0.05, 2e-5},
        {"t(0.975, 3)", 3.182, 3, 0.05, 3e-5},
        {"t(0.975, 5)", 2.571, 5, 0.05, 3e-5},
        {"t(0.975, 10)", 2.228, 10, 0.05, 2e-5},
        {"t(0.975, 30)", 2.042, 30, 0.05, 3e-5},
        {"t(0.975, 120)", 1.980, 120, 0.05, 2e-5},
        {"t(0.995, 1)", 63.657, 1, 0.01, 1e-6},
        {"t(0.995, 5)", 4.032, 5, 0.01, 2e-6},
        {"t(0.995, 10)", 3.169, 10, 0.01, 5e-6},
        // Many degrees of freedom come near the normal distribution: 1.959964 at 5 %.
        {"normal limit", 1.959964, 1e7, 0.05, 1e-6},
        // Fractional degrees of freedom, as Welch's test gives them
        // (checked against a numerical integral of the density).
        {"df 7.5, t 1", 1, 7.5, 0.34847602563, 1e-9},
        {"df 2.5, t 0.5", 0.5, 2.5, 0.65769791987, 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(StudentTwoSidedP(c.t, c.df), c.p, c.tolerance);
    }
    EXPECT_EQ(StudentTwoSidedP(std::numeric_limits<double>::infinity(), 4), 0.0);
    EXPECT_EQ(StudentTwoSidedP(1e200, 4), 0.0);
    EXPECT_TRUE(std::isnan(StudentTwoSidedP(1, 0)));
    EXPECT_TRUE(std::isnan(StudentTwoSidedP(std::nan(""), 3)));
}

TEST(WelchTTest, TextbookExamples) {
    // The three worked examples usually given for Welch's test: equal and
    // unequal group sizes and spreads. t, degrees of freedom and p as printed
    // there (p = 0.021, 0.149, 0.036), to more digits from a numerical integral.
    struct Case {
        const char* name;
        std::vector<double> a;
        std::vector<double> b;
        double t, df, p;
    };
    const Case cases[] = {
        {"equal sizes, similar spreads",
         {27.5, 21.0, 19.0, 23.6, 17.0, 17.9, 16.9, 20.1, 21.9, 22.6, 23.1, 19.6, 19.0, 21.7, 21.4},
         {27.1, 22.0, 20.8, 23.4, 23.4, 23.5, 25.8, 22.0, 24.8, 20.2, 21.9, 22.1, 22.9, 20.5, 24.4},
         2.45535639828601,
         24.98852929023142,
         0.0213780014628},
        {"the smaller group spreads more",
         {17.2, 20.9, 22.6, 18.1, 21.7, 21.4, 23.5, 24.2, 14.7, 21.8},
         {21.5, 22.8, 21.0, 23.0, 21.6, 23.6, 22.5, 20.7, 23.4, 21.8,
          20.7, 21.7, 21.5, 22.5, 23.6, 21.5, 22.5, 23.5, 21.5, 21.8},
         1.5654335235985073,
         9.904741248650831,
         0.1488416966053},
        {"the larger group spreads more",
         {19.8, 20.4, 19.6, 17.8, 18.5, 18.9, 18.3, 18.9, 19.5, 22.0},
         {28.2, 26.6, 20.1, 23.3, 25.2, 22.1, 17.7, 27.6, 20.6, 13.7,
          23.2, 17.5, 20.6, 18.0, 23.9, 21.6, 24.3, 20.4, 23.9, 13.3},
         2.2255120399698485,
         24.524634944257343,
         0.0354845308300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto test = WelchTTest(ComputeStatistics(c.a), ComputeStatistics(c.b));
        ASSERT_TRUE(test);
        EXPECT_NEAR(test->t, c.t, 1e-9);
        EXPECT_NEAR(test->degreesOfFreedom, c.df, 1e-9);
        EXPECT_NEAR(test->p, c.p, 1e-9);
        // The order of the two results turns only the sign.
        const auto swapped = WelchTTest(ComputeStatistics(c.b), ComputeStatistics(c.a));
        ASSERT_TRUE(swapped);
        EXPECT_NEAR(swapped->t, -c.t, 1e-9);
        EXPECT_NEAR(swapped->p, c.p, 1e-9);
    }
}

TEST(WelchTTest, SingleRunsAndRunsWithoutSpread) {
    const auto stats = [](std::vector<double> v) { return ComputeStatistics(v); };
    // A single run on either side: no spread, no test.
    EXPECT_FALSE(WelchTTest(stats({40}), stats({30, 31, 32})));
    EXPECT_FALSE(WelchTTest(stats({30, 31, 32}), stats({40})));
    EXPECT_FALSE(WelchTTest(stats({40}), stats({40})));
    EXPECT_FALSE(WelchTTest(stats({}), stats({40, 41})));

    const auto same = WelchTTest(stats({40, 40, 40}), stats({40, 40}));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->p, 1.0);
    EXPECT_FALSE(same->Significant());
    const auto apart = WelchTTest(stats({40, 40}), stats({40.01, 40.01}));
    ASSERT_TRUE(apart);
    EXPECT_EQ(apart->p, 0.0);
    EXPECT_TRUE(apart->Significant());
    EXPECT_GT(apart->t, 0);

    // One side without spread: the other side's runs alone set the degrees of freedom.
    const auto oneSided = WelchTTest(stats({40, 40, 40}), stats({40, 41, 42, 43}));
    ASSERT_TRUE(oneSided);
    EXPECT_NEAR(oneSided->degreesOfFreedom, 3, 1e-12);
    // t = 1.5 / (1.2909944 / 2) = 2.3237900; df 3 puts it between 0.05 and 0.1.
    EXPECT_NEAR(oneSided->t, 2.3237900077244502, 1e-12);
    EXPECT_GT(oneSided->p, 0.05);
    EXPECT_LT(oneSided->p, 0.11);
}

TEST(WelchTTest, TheFivePercentBoundary) {
    // Two runs each with the same spread: df = 2, so p < 0.05 needs |t| above
    // 4.3027. Runs 1 apart give a standard error of 0.7071 for the difference,
    // so a difference of 3.04 is just inside and 3.05 just outside.
    const RunStatistics a = ComputeStatistics(std::vector<double>{39.5, 40.5});
    const auto inside = WelchTTest(a, ComputeStatistics(std::vector<double>{42.54, 43.54}));
    const auto outside = WelchTTest(a, ComputeStatistics(std::vector<double>{42.55, 43.55}));
    ASSERT_TRUE(inside && outside);
    EXPECT_NEAR(inside->degreesOfFreedom, 2, 1e-9);
    EXPECT_FALSE(inside->Significant());
    EXPECT_TRUE(outside->Significant());
}

}  // namespace
}  // namespace fw
