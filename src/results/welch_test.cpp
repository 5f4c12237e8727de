#include "results/welch_test.h"

#include <cmath>
#include <limits>

#include "results/student_t.h"

namespace fw {

std::optional<WelchTest> WelchTTest(const RunStatistics& a, const RunStatistics& b) {
    if (a.count < 2 || b.count < 2) {
        return std::nullopt;
    }
    // The squared standard errors of the two means.
    const double ea = a.standardDeviation * a.standardDeviation / a.count;
    const double eb = b.standardDeviation * b.standardDeviation / b.count;
    const double e = ea + eb;
    const double difference = b.mean - a.mean;
    WelchTest test;
    if (e == 0) {
        // No spread on either side: any difference at all is no chance.
        test.degreesOfFreedom = a.count + b.count - 2;
        if (difference == 0) {
            test.t = 0;
            test.p = 1;
        } else {
            test.t = std::copysign(std::numeric_limits<double>::infinity(), difference);
            test.p = 0;
        }
        return test;
    }
    test.t = difference / std::sqrt(e);
    // Welch-Satterthwaite, e^2 / (ea^2 / (na - 1) + eb^2 / (nb - 1)), with the
    // shares of e in place of the squares, which underflow for a tiny spread.
    const double sa = ea / e;
    const double sb = eb / e;
    test.degreesOfFreedom = 1.0 / (sa * sa / (a.count - 1) + sb * sb / (b.count - 1));
    test.p = StudentTwoSidedP(test.t, test.degreesOfFreedom);
    return test;
}

}  // namespace fw
