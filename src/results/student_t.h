#pragma once
// Student's t distribution, as the comparison's test of two results needs it:
// the chance of a t value at least this far from 0, for any positive (also
// fractional) number of degrees of freedom. Computed from the regularized
// incomplete beta function; no statistics library is involved.

namespace fw {

// I_x(a, b) for a, b > 0 and 0 <= x <= 1; NaN outside that domain.
double RegularizedIncompleteBeta(double a, double b, double x);

// P(|T| >= |t|) for T following Student's t with `degreesOfFreedom` > 0:
// 1 at t = 0, towards 0 as |t| grows; NaN for no positive degrees of freedom
// or a NaN t.
double StudentTwoSidedP(double t, double degreesOfFreedom);

}  // namespace fw
