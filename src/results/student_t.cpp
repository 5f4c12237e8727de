#include "results/student_t.h"

#include <cmath>
#include <limits>

namespace fw {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The continued fraction of I_x(a, b), evaluated by the modified Lentz method.
// It converges fast for x below (a + 1) / (a + b + 2); the caller mirrors the
// other side onto this one.
double BetaContinuedFraction(double a, double b, double x) {
    constexpr int kMaxTerms = 10000;
    constexpr double kEpsilon = 1e-16;
    constexpr double kTiny = 1e-300;
    const double qab = a + b;
    const double qap = a + 1.0;
    const double qam = a - 1.0;
    double c = 1.0;
    double d = 1.0 - qab * x / qap;
    if (std::fabs(d) < kTiny) {
        d = kTiny;
    }
    d = 1.0 / d;
    double h = d;
    for (int m = 1; m <= kMaxTerms; ++m) {
        const double m2 = 2.0 * m;
        // The even step of the fraction ...
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny) {
            d = kTiny;
        }
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny) {
            c = kTiny;
        }
        d = 1.0 / d;
        h *= d * c;
        // ... and the odd one.
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1.0 + aa * d;
        if (std::fabs(d) < kTiny) {
            d = kTiny;
        }
        c = 1.0 + aa / c;
        if (std::fabs(c) < kTiny) {
            c = kTiny;
        }
        d = 1.0 / d;
        const double step = d * c;
        h *= step;
        if (std::fabs(step - 1.0) < kEpsilon) {
            break;
        }
    }
    return h;
}

}  // namespace

double RegularizedIncompleteBeta(double a, double b, double x) {
    if (!(a > 0) || !(b > 0) || !(x >= 0) || !(x <= 1)) {
        return kNaN;
    }
    if (x == 0 || x == 1) {
        return x;
    }
    // x^a (1-x)^b / (a B(a, b)), through logarithms: the beta function itself
    // overflows for the many degrees of freedom of long series.
    const double logFront =
        std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) + a * std::log(x) + b * std::log1p(-x);
    const double front = std::exp(logFront);
    if (x < (a + 1.0) / (a + b + 2.0)) {
        return front * BetaContinuedFraction(a, b, x) / a;
    }
    return 1.0 - front * BetaContinuedFraction(b, a, 1.0 - x) / b;
}

double StudentTwoSidedP(double t, double degreesOfFreedom) {
    if (!(degreesOfFreedom > 0) || std::isnan(t)) {
        return kNaN;
    }
    if (std::isinf(t)) {
        return 0.0;
    }
    // P(|T| >= |t|) = I_{v / (v + t^2)}(v / 2, 1 / 2). For a large t the
    // fraction is formed so that t^2 cannot overflow first.
    const double v = degreesOfFreedom;
    const double x = std::fabs(t) > 1e150 ? 0.0 : v / (v + t * t);
    return RegularizedIncompleteBeta(v / 2.0, 0.5, x);
}

}  // namespace fw
