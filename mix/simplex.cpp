// Simplex tableau of a blend and its solver.
#include "mix/simplex.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

const char SI_KEINE_LOESUNG_TEXT[] = "Es ist keine Lösung in der gewünschten Form möglich";
const char SI_KEINE_LOESUNG_CAPTION[] = "Keine Lösung Möglich";

simplexInfoTyp si;
simplex1Typ simplex;
double wert = 0;
multTyp mult = 0;
simplexOptionenTyp siOptionen;
simplexHooksTyp siHooks;
simplexLaufTyp siLauf;

namespace {

// strnlen for the short texts here, without a library call.
inline std::size_t laenge(const char* text, std::size_t max) {
  std::size_t n = 0;
  while (n < max && text[n] != 0) ++n;
  return n;
}

// The length of a name of the store (SI_NAMEN_LAENGE bytes), at most
// SI_NAMEN_LAENGE - 1: eight bytes at a time, the lowest zero byte by the
// borrow of a subtraction.
inline std::size_t namenLaenge(const char* name) {
  static_assert(SI_NAMEN_LAENGE > 8);
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t eins = 0x0101010101010101u, hoch = 0x8080808080808080u;
    std::size_t n = 0;
    constexpr std::size_t max = SI_NAMEN_LAENGE - 1;
    for (; n + 8 <= max; n += 8) {
      std::uint64_t w;
      std::memcpy(&w, name + n, 8);
      const std::uint64_t null = (w - eins) & ~w & hoch;
      if (null != 0) return n + static_cast<std::size_t>(std::countr_zero(null)) / 8;
    }
    return n + laenge(name + n, max - n);
  } else {
    return laenge(name, SI_NAMEN_LAENGE - 1);
  }
}

bool laeuft = false;

// True while every value of the store is its own zero-banded value (+0 or
// outside the band) or a computed not-a-number, as every value is after a
// pivot. A pivot then leaves a row alone whose entry in the pivot column is
// 0, and in the other rows the columns where the pivot row is 0: the update
// would give each of those values back unchanged. Set only within a run,
// from its first pivot on.
bool sauber = false;

// Column lists: the pivot row's entries that are not 0, and those of the
// row whose pivot column is sought.
std::vector<int> pivotSpalten, zeilenSpalten;
std::vector<int> pivotZeilen;  // the rows with an entry in the pivot column

int* listePlatz(std::vector<int>& liste, int spalten) {
  if (liste.size() < static_cast<std::size_t>(spalten)) liste.resize(spalten);
  return liste.data();
}

// Clears a name and copies text into it, cut to fit.
void nameSetzen(char* name, const char* text) {
  const std::size_t len = text ? laenge(text, SI_NAMEN_LAENGE - 1) : 0;
  std::memmove(name, text, len);
  std::memset(name + len, 0, SI_NAMEN_LAENGE - len);
}

// Appends a short text to a name of the store, cut to fit.
template <std::size_t N>
void nameAnhaengen(char* name, const char (&text)[N]) {
  const std::size_t len = namenLaenge(name);
  const std::size_t dazu = std::min(N - 1, SI_NAMEN_LAENGE - 1 - len);
  std::memcpy(name + len, text, dazu);
  name[len + dazu] = 0;
}

bool zeileGueltig(int row) { return row >= 0 && row < simplex.anzZeilen; }
bool spalteGueltig(int column) { return column >= 0 && column < simplex.anzSpalten; }

double* zeile(int row) { return simplex.matrix.data() + static_cast<std::size_t>(row) * simplex.anzSpalten; }
double& wertIn(int row, int column) { return zeile(row)[column]; }

// Computed values this close to 0 are stored as 0.
inline double nullband(double v) { return (v > -SI_NULLBAND && v < SI_NULLBAND) ? 0.0 : v; }

// A value written from outside: a not-a-number counts as not clean, as a
// signalling one would come out of a subtraction changed.
inline bool istSauber(double v) {
  return v == v && std::bit_cast<std::uint64_t>(nullband(v)) == std::bit_cast<std::uint64_t>(v);
}

// The zero band without a branch: |v| below the band, by the bits of |v|,
// gives +0; a value not a number lies above every number and is kept.
constexpr std::uint64_t BAND_BITS = std::bit_cast<std::uint64_t>(SI_NULLBAND);
inline double gebandet(double v) {
  const std::uint64_t b = std::bit_cast<std::uint64_t>(v);
  const std::uint64_t behalten = -static_cast<std::uint64_t>((b & 0x7fffffffffffffffu) >= BAND_BITS);
  return std::bit_cast<double>(b & behalten);
}

// Whether every value of a row is finite, whether every value is a number
// and its own zero-banded value, and how many values are not 0.
struct zeilenArtTyp {
  bool endlich, sauber;
  std::size_t mitWert;
};

// The three row loops, one element at a time. The vector loops below do the
// same operations in the same order (a product, then a difference or a
// quotient; no fused multiply-add), so they give the same bits; they also
// take these for the last elements of a row.
inline void abziehenSkalar(double* __restrict z, const double* __restrict pivot, double f, int von, int bis) {
  for (int k = von; k < bis; ++k) z[k] = gebandet(z[k] - f * pivot[k]);
}
inline void teilenSkalar(double* __restrict op, const double* __restrict z, double p, int von, int bis) {
  for (int k = von; k < bis; ++k) op[k] = gebandet(z[k] / p);
}
inline void artSkalar(const double* z, int von, int bis, std::uint64_t& nichtEndlich, std::uint64_t& unsauber,
                      std::size_t& mitWert) {
  for (int k = von; k < bis; ++k) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(z[k]);
    nichtEndlich |= (~bits & 0x7ff0000000000000u) == 0;
    unsauber |= (std::bit_cast<std::uint64_t>(gebandet(z[k])) ^ bits) | (z[k] != z[k]);
    mitWert += z[k] != 0;
  }
}

// The pivot column of row a, b the objective row, over the columns
// 1 .. spalten - 1, or 0.
// First pass: the most negative objective value among the columns with an
// entry in the row; the first column wins a tie.
// Second pass: the smallest quotient entry / objective value; a negative
// entry over a zero objective value is taken at once.
[[maybe_unused]] int spalteSuchenSkalar(const double* a, const double* b, int spalten) {
  // The columns with an entry in the row.
  int* liste = listePlatz(zeilenSpalten, spalten);
  std::size_t anz = 0;
  for (int c = 1; c < spalten; ++c) {
    liste[anz] = c;
    anz += a[c] != 0;
  }

  int gewaehlt = 0;
  for (std::size_t i = 0; i < anz; ++i) {
    const int c = liste[i];
    if (b[c] < 0 && (gewaehlt == 0 || b[c] < b[gewaehlt])) gewaehlt = c;
  }
  if (gewaehlt != 0) return gewaehlt;

  double qMin = 0;
  for (std::size_t i = 0; i < anz; ++i) {
    const int c = liste[i];
    if (b[c] != 0) {
      const double q = a[c] / b[c];
      if (gewaehlt == 0 || q < qMin) {
        gewaehlt = c;
        qMin = q;
      }
    } else if (a[c] < 0) {
      return c;
    }
  }
  return gewaehlt;
}

// The vector loops find the same column by the values: the first pass takes
// the smallest objective value below 0 among the columns with an entry, then
// the first column that holds it. The second pass takes the first column
// with a negative entry over a zero objective value; else, of the columns
// with an entry and an objective value not 0, the first one when its
// quotient is not a number (no quotient then counts as smaller), or the
// first column that holds the smallest quotient that is a number.
// The helpers do the last columns of a row.
inline void ersterGangRest(const double* a, const double* b, int von, int bis, double& m) {
  for (int c = von; c < bis; ++c)
    if (a[c] != 0 && b[c] < m) m = b[c];
}
inline int ersterGangSpalte(const double* a, const double* b, int von, int bis, double m) {
  for (int c = von; c < bis; ++c)
    if (a[c] != 0 && b[c] == m) return c;
  return 0;
}
inline int zweiterGangRest(const double* a, const double* b, int von, int bis, int& erste, double& qMin) {
  for (int c = von; c < bis; ++c) {
    if (a[c] == 0) continue;
    if (b[c] != 0) {
      const double q = a[c] / b[c];
      if (erste == 0) erste = c;
      if (q < qMin) qMin = q;
    } else if (a[c] < 0) {
      return c;
    }
  }
  return 0;
}
inline int zweiterGangSpalte(const double* a, const double* b, int von, int bis, double qMin) {
  for (int c = von; c < bis; ++c)
    if (a[c] != 0 && b[c] != 0 && a[c] / b[c] == qMin) return c;
  return 0;
}
inline int ersteSpur(int maske) { return std::countr_zero(static_cast<unsigned>(maske)); }

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZEILEN_VEKTOR 1

// SSE2, which every x86-64 processor has: two values at a time. In the
// band test |v| < band is false for a not-a-number, which is so kept.
void zeileAbziehenSse2(double* __restrict z, const double* __restrict pivot, double f, int spalten) {
  const __m128d fv = _mm_set1_pd(f), band = _mm_set1_pd(SI_NULLBAND);
  const __m128d betrag = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
  int k = 0;
  for (; k + 2 <= spalten; k += 2) {
    const __m128d v = _mm_sub_pd(_mm_loadu_pd(z + k), _mm_mul_pd(fv, _mm_loadu_pd(pivot + k)));
    const __m128d drin = _mm_cmplt_pd(_mm_and_pd(v, betrag), band);
    _mm_storeu_pd(z + k, _mm_andnot_pd(drin, v));
  }
  abziehenSkalar(z, pivot, f, k, spalten);
}

void zeileTeilenSse2(double* __restrict op, const double* __restrict z, double p, int spalten) {
  const __m128d pv = _mm_set1_pd(p), band = _mm_set1_pd(SI_NULLBAND);
  const __m128d betrag = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
  int k = 0;
  for (; k + 2 <= spalten; k += 2) {
    const __m128d v = _mm_div_pd(_mm_loadu_pd(z + k), pv);
    const __m128d drin = _mm_cmplt_pd(_mm_and_pd(v, betrag), band);
    _mm_storeu_pd(op + k, _mm_andnot_pd(drin, v));
  }
  teilenSkalar(op, z, p, k, spalten);
}

// Finite: |v| <= the largest number. Not clean: a not-a-number, or a value
// inside the band whose bits are not +0.
zeilenArtTyp zeilenArtSse2(const double* z, int spalten) {
  const __m128d band = _mm_set1_pd(SI_NULLBAND), groesste = _mm_set1_pd(DBL_MAX);
  const __m128d betrag = _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffff));
  __m128d endlich = _mm_castsi128_pd(_mm_set1_epi64x(-1)), unsauber = _mm_setzero_pd();
  __m128i zahl = _mm_setzero_si128();  // minus the values not 0, per lane
  int k = 0;
  for (; k + 2 <= spalten; k += 2) {
    const __m128d v = _mm_loadu_pd(z + k), a = _mm_and_pd(v, betrag);
    endlich = _mm_and_pd(endlich, _mm_cmple_pd(a, groesste));
    unsauber = _mm_or_pd(unsauber, _mm_or_pd(_mm_and_pd(_mm_cmplt_pd(a, band), v), _mm_cmpunord_pd(v, v)));
    zahl = _mm_add_epi64(zahl, _mm_castpd_si128(_mm_cmpneq_pd(v, _mm_setzero_pd())));
  }
  std::uint64_t nichtEndlich = _mm_movemask_pd(endlich) != 3;
  std::uint64_t rest = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_castpd_si128(unsauber), _mm_setzero_si128())) != 0xffff;
  std::uint64_t spuren[2];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(spuren), zahl);
  std::size_t mitWert = -(spuren[0] + spuren[1]);
  artSkalar(z, k, spalten, nichtEndlich, rest, mitWert);
  return {nichtEndlich == 0, rest == 0, mitWert};
}

int spalteSuchenSse2(const double* a, const double* b, int spalten) {
  const __m128d null = _mm_setzero_pd();
  // First pass: columns without an entry or with a value not below 0 count as +0.
  __m128d mv = null;
  int k = 1;
  for (; k + 2 <= spalten; k += 2) {
    const __m128d va = _mm_loadu_pd(a + k), vb = _mm_loadu_pd(b + k);
    mv = _mm_min_pd(mv, _mm_and_pd(_mm_and_pd(_mm_cmpneq_pd(va, null), _mm_cmplt_pd(vb, null)), vb));
  }
  double m = std::min(_mm_cvtsd_f64(mv), _mm_cvtsd_f64(_mm_unpackhi_pd(mv, mv)));
  ersterGangRest(a, b, k, spalten, m);
  if (m < 0) {
    const __m128d mb = _mm_set1_pd(m);
    int c = 1;
    for (; c + 2 <= spalten; c += 2) {
      const __m128d va = _mm_loadu_pd(a + c), vb = _mm_loadu_pd(b + c);
      const int t = _mm_movemask_pd(_mm_and_pd(_mm_cmpneq_pd(va, null), _mm_cmpeq_pd(vb, mb)));
      if (t) return c + ersteSpur(t);
    }
    return ersterGangSpalte(a, b, c, spalten, m);
  }

  // Second pass: quotients that are not a number, or of columns not taken, count as +inf.
  const __m128d unendlich = _mm_set1_pd(HUGE_VAL);
  __m128d qv = unendlich;
  int erste = 0;
  for (k = 1; k + 2 <= spalten; k += 2) {
    const __m128d va = _mm_loadu_pd(a + k), vb = _mm_loadu_pd(b + k);
    const __m128d bNull = _mm_cmpeq_pd(vb, null);
    const int sofort = _mm_movemask_pd(_mm_and_pd(bNull, _mm_cmplt_pd(va, null)));
    if (sofort) return k + ersteSpur(sofort);
    const __m128d kand = _mm_andnot_pd(bNull, _mm_cmpneq_pd(va, null));
    const int km = _mm_movemask_pd(kand);
    if (erste == 0 && km) erste = k + ersteSpur(km);
    const __m128d q = _mm_div_pd(va, vb);
    const __m128d gueltig = _mm_and_pd(kand, _mm_cmpord_pd(q, q));
    qv = _mm_min_pd(qv, _mm_or_pd(_mm_and_pd(gueltig, q), _mm_andnot_pd(gueltig, unendlich)));
  }
  double qMin = std::min(_mm_cvtsd_f64(qv), _mm_cvtsd_f64(_mm_unpackhi_pd(qv, qv)));
  if (const int c = zweiterGangRest(a, b, k, spalten, erste, qMin)) return c;
  if (erste == 0) return 0;
  if (std::isnan(a[erste] / b[erste])) return erste;
  const __m128d qb = _mm_set1_pd(qMin);
  int c = 1;
  for (; c + 2 <= spalten; c += 2) {
    const __m128d va = _mm_loadu_pd(a + c), vb = _mm_loadu_pd(b + c);
    const __m128d kand = _mm_andnot_pd(_mm_cmpeq_pd(vb, null), _mm_cmpneq_pd(va, null));
    const int t = _mm_movemask_pd(_mm_and_pd(kand, _mm_cmpeq_pd(_mm_div_pd(va, vb), qb)));
    if (t) return c + ersteSpur(t);
  }
  return zweiterGangSpalte(a, b, c, spalten, qMin);
}

// AVX2: four values at a time.
__attribute__((target("avx2"))) void zeileAbziehenAvx2(double* __restrict z, const double* __restrict pivot,
                                                      double f, int spalten) {
  const __m256d fv = _mm256_set1_pd(f), band = _mm256_set1_pd(SI_NULLBAND);
  const __m256d betrag = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
  int k = 0;
  for (; k + 8 <= spalten; k += 8) {
    const __m256d v0 = _mm256_sub_pd(_mm256_loadu_pd(z + k), _mm256_mul_pd(fv, _mm256_loadu_pd(pivot + k)));
    const __m256d v1 =
        _mm256_sub_pd(_mm256_loadu_pd(z + k + 4), _mm256_mul_pd(fv, _mm256_loadu_pd(pivot + k + 4)));
    const __m256d d0 = _mm256_cmp_pd(_mm256_and_pd(v0, betrag), band, _CMP_LT_OQ);
    const __m256d d1 = _mm256_cmp_pd(_mm256_and_pd(v1, betrag), band, _CMP_LT_OQ);
    _mm256_storeu_pd(z + k, _mm256_andnot_pd(d0, v0));
    _mm256_storeu_pd(z + k + 4, _mm256_andnot_pd(d1, v1));
  }
  if (k + 4 <= spalten) {
    const __m256d v = _mm256_sub_pd(_mm256_loadu_pd(z + k), _mm256_mul_pd(fv, _mm256_loadu_pd(pivot + k)));
    const __m256d drin = _mm256_cmp_pd(_mm256_and_pd(v, betrag), band, _CMP_LT_OQ);
    _mm256_storeu_pd(z + k, _mm256_andnot_pd(drin, v));
    k += 4;
  }
  abziehenSkalar(z, pivot, f, k, spalten);
}

__attribute__((target("avx2"))) void zeileTeilenAvx2(double* __restrict op, const double* __restrict z, double p,
                                                    int spalten) {
  const __m256d pv = _mm256_set1_pd(p), band = _mm256_set1_pd(SI_NULLBAND);
  const __m256d betrag = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
  int k = 0;
  for (; k + 4 <= spalten; k += 4) {
    const __m256d v = _mm256_div_pd(_mm256_loadu_pd(z + k), pv);
    const __m256d drin = _mm256_cmp_pd(_mm256_and_pd(v, betrag), band, _CMP_LT_OQ);
    _mm256_storeu_pd(op + k, _mm256_andnot_pd(drin, v));
  }
  teilenSkalar(op, z, p, k, spalten);
}

__attribute__((target("avx2"))) zeilenArtTyp zeilenArtAvx2(const double* z, int spalten) {
  const __m256d band = _mm256_set1_pd(SI_NULLBAND), groesste = _mm256_set1_pd(DBL_MAX);
  const __m256d betrag = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
  __m256d endlich = _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), unsauber = _mm256_setzero_pd();
  __m256i zahl = _mm256_setzero_si256();
  int k = 0;
  for (; k + 4 <= spalten; k += 4) {
    const __m256d v = _mm256_loadu_pd(z + k), a = _mm256_and_pd(v, betrag);
    endlich = _mm256_and_pd(endlich, _mm256_cmp_pd(a, groesste, _CMP_LE_OQ));
    unsauber = _mm256_or_pd(unsauber, _mm256_or_pd(_mm256_and_pd(_mm256_cmp_pd(a, band, _CMP_LT_OQ), v),
                                                   _mm256_cmp_pd(v, v, _CMP_UNORD_Q)));
    zahl = _mm256_add_epi64(zahl, _mm256_castpd_si256(_mm256_cmp_pd(v, _mm256_setzero_pd(), _CMP_NEQ_UQ)));
  }
  std::uint64_t nichtEndlich = _mm256_movemask_pd(endlich) != 15;
  const __m256i u = _mm256_castpd_si256(unsauber);
  std::uint64_t rest = !_mm256_testz_si256(u, u);
  std::uint64_t spuren[4];
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(spuren), zahl);
  std::size_t mitWert = -(spuren[0] + spuren[1] + spuren[2] + spuren[3]);
  artSkalar(z, k, spalten, nichtEndlich, rest, mitWert);
  return {nichtEndlich == 0, rest == 0, mitWert};
}

// The lowest of four values, none of them not a number.
__attribute__((target("avx2"))) inline double kleinsterWert(__m256d v) {
  const __m128d h = _mm_min_pd(_mm256_castpd256_pd128(v), _mm256_extractf128_pd(v, 1));
  return std::min(_mm_cvtsd_f64(h), _mm_cvtsd_f64(_mm_unpackhi_pd(h, h)));
}

__attribute__((target("avx2"))) int spalteSuchenAvx2(const double* a, const double* b, int spalten) {
  const __m256d null = _mm256_setzero_pd();
  __m256d mv = null;
  int k = 1;
  for (; k + 4 <= spalten; k += 4) {
    const __m256d va = _mm256_loadu_pd(a + k), vb = _mm256_loadu_pd(b + k);
    const __m256d kand = _mm256_and_pd(_mm256_cmp_pd(va, null, _CMP_NEQ_UQ), _mm256_cmp_pd(vb, null, _CMP_LT_OQ));
    mv = _mm256_min_pd(mv, _mm256_and_pd(kand, vb));
  }
  double m = kleinsterWert(mv);
  ersterGangRest(a, b, k, spalten, m);
  if (m < 0) {
    const __m256d mb = _mm256_set1_pd(m);
    int c = 1;
    for (; c + 4 <= spalten; c += 4) {
      const __m256d va = _mm256_loadu_pd(a + c), vb = _mm256_loadu_pd(b + c);
      const int t = _mm256_movemask_pd(
          _mm256_and_pd(_mm256_cmp_pd(va, null, _CMP_NEQ_UQ), _mm256_cmp_pd(vb, mb, _CMP_EQ_OQ)));
      if (t) return c + ersteSpur(t);
    }
    return ersterGangSpalte(a, b, c, spalten, m);
  }

  const __m256d unendlich = _mm256_set1_pd(HUGE_VAL);
  __m256d qv = unendlich;
  int erste = 0;
  for (k = 1; k + 4 <= spalten; k += 4) {
    const __m256d va = _mm256_loadu_pd(a + k), vb = _mm256_loadu_pd(b + k);
    const __m256d bNull = _mm256_cmp_pd(vb, null, _CMP_EQ_OQ);
    const int sofort = _mm256_movemask_pd(_mm256_and_pd(bNull, _mm256_cmp_pd(va, null, _CMP_LT_OQ)));
    if (sofort) return k + ersteSpur(sofort);
    const __m256d kand = _mm256_andnot_pd(bNull, _mm256_cmp_pd(va, null, _CMP_NEQ_UQ));
    const int km = _mm256_movemask_pd(kand);
    if (erste == 0 && km) erste = k + ersteSpur(km);
    const __m256d q = _mm256_div_pd(va, vb);
    const __m256d gueltig = _mm256_and_pd(kand, _mm256_cmp_pd(q, q, _CMP_ORD_Q));
    qv = _mm256_min_pd(qv, _mm256_blendv_pd(unendlich, q, gueltig));
  }
  double qMin = kleinsterWert(qv);
  if (const int c = zweiterGangRest(a, b, k, spalten, erste, qMin)) return c;
  if (erste == 0) return 0;
  if (std::isnan(a[erste] / b[erste])) return erste;
  const __m256d qb = _mm256_set1_pd(qMin);
  int c = 1;
  for (; c + 4 <= spalten; c += 4) {
    const __m256d va = _mm256_loadu_pd(a + c), vb = _mm256_loadu_pd(b + c);
    const __m256d kand = _mm256_andnot_pd(_mm256_cmp_pd(vb, null, _CMP_EQ_OQ), _mm256_cmp_pd(va, null, _CMP_NEQ_UQ));
    const int t = _mm256_movemask_pd(_mm256_and_pd(kand, _mm256_cmp_pd(_mm256_div_pd(va, vb), qb, _CMP_EQ_OQ)));
    if (t) return c + ersteSpur(t);
  }
  return zweiterGangSpalte(a, b, c, spalten, qMin);
}

#endif

// The plain loops, where there are no vector loops.
[[maybe_unused]] void zeileAbziehenSkalar(double* __restrict z, const double* __restrict pivot, double f,
                                          int spalten) {
  abziehenSkalar(z, pivot, f, 0, spalten);
}
[[maybe_unused]] void zeileTeilenSkalar(double* __restrict op, const double* __restrict z, double p, int spalten) {
  teilenSkalar(op, z, p, 0, spalten);
}
[[maybe_unused]] zeilenArtTyp zeilenArtSkalar(const double* z, int spalten) {
  std::uint64_t nichtEndlich = 0, unsauber = 0;
  std::size_t mitWert = 0;
  artSkalar(z, 0, spalten, nichtEndlich, unsauber, mitWert);
  return {nichtEndlich == 0, unsauber == 0, mitWert};
}

// The row loops in use: AVX2 where the processor has it and it is allowed.
struct zeilenSchleifenTyp {
  void (*abziehen)(double* __restrict, const double* __restrict, double, int);
  void (*teilen)(double* __restrict, const double* __restrict, double, int);
  zeilenArtTyp (*art)(const double*, int);
  int (*spalteSuchen)(const double*, const double*, int);
};
#ifdef ZEILEN_VEKTOR
constexpr zeilenSchleifenTyp SCHLEIFEN_SSE2{zeileAbziehenSse2, zeileTeilenSse2, zeilenArtSse2, spalteSuchenSse2};
constexpr zeilenSchleifenTyp SCHLEIFEN_AVX2{zeileAbziehenAvx2, zeileTeilenAvx2, zeilenArtAvx2, spalteSuchenAvx2};
bool hatAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
zeilenSchleifenTyp schleifen = hatAvx2() ? SCHLEIFEN_AVX2 : SCHLEIFEN_SSE2;
#else
zeilenSchleifenTyp schleifen{zeileAbziehenSkalar, zeileTeilenSkalar, zeilenArtSkalar, spalteSuchenSkalar};
#endif

// z[k] = nullband(z[k] - f * pivot[k]) for every column.
inline void zeileAbziehen(double* __restrict z, const double* __restrict pivot, double f, int spalten) {
  schleifen.abziehen(z, pivot, f, spalten);
}

// The same for the listed columns only.
void zeileAbziehen(double* __restrict z, const double* __restrict pivot, double f, const int* spalten,
                   std::size_t anz) {
  for (std::size_t i = 0; i < anz; ++i) {
    const int k = spalten[i];
    z[k] = gebandet(z[k] - f * pivot[k]);
  }
}

// op[k] = nullband(z[k] / p) for every column.
inline void zeileTeilen(double* __restrict op, const double* __restrict z, double p, int spalten) {
  schleifen.teilen(op, z, p, spalten);
}

inline zeilenArtTyp zeilenArt(const double* z, int spalten) { return schleifen.art(z, spalten); }

struct laufMarke {
  laufMarke() { laeuft = true; }
  ~laufMarke() {
    laeuft = false;
    sauber = false;
  }
};

}  // namespace

bool siLaeuft() { return laeuft; }

bool siAvx2(bool erlauben) {
#ifdef ZEILEN_VEKTOR
  static const bool da = hatAvx2();
  schleifen = erlauben && da ? SCHLEIFEN_AVX2 : SCHLEIFEN_SSE2;
  return erlauben && da;
#else
  return false;
#endif
}

void andereProgramme(HWND) {
  if (siHooks.andereProgramme) siHooks.andereProgramme();
}

void freeSimplex(HWND w) {
  if (laeuft) return;
  andereProgramme(w);
  simplex.spHead.clear();
  simplex.spHead.shrink_to_fit();
  simplex.zeilen.clear();
  simplex.zeilen.shrink_to_fit();
  simplex.opZeile.clear();
  simplex.opZeile.shrink_to_fit();
  simplex.matrix.clear();
  simplex.matrix.shrink_to_fit();
  simplex.anzSpalten = 0;
  simplex.anzZeilen = 0;
}

void allocSimplex(HWND w) {
  if (laeuft) return;
  andereProgramme(w);
  andereProgramme(w);  // as freeSimplex does; the store keeps its memory for the new tableau
  const int spalten = si.anzSp > 0 ? si.anzSp : 0;
  const int zeilen = si.anzZe > 0 ? si.anzZe : 0;
  simplex.spHead.assign(spalten, spHeadTyp{});
  simplex.matrix.assign(static_cast<std::size_t>(zeilen) * spalten, 0.0);
  simplex.zeilen.resize(zeilen);
  for (int i = 0; i < zeilen; ++i) {
    zeile1Typ& z = simplex.zeilen[i];
    std::memset(z.zeHead, 0, sizeof z.zeHead);
    z.mult = 0;
    z.werte = std::span<double>(simplex.matrix.data() + static_cast<std::size_t>(i) * spalten, spalten);
  }
  simplex.opZeile.assign(spalten, 0.0);
  simplex.anzSpalten = static_cast<std::int16_t>(spalten);
  simplex.anzZeilen = static_cast<std::int16_t>(zeilen);
}

void siSchreibenMult(int row) {
  if (zeileGueltig(row)) simplex.zeilen[row].mult = mult;
}

void siLesenMult(int row) { mult = zeileGueltig(row) ? simplex.zeilen[row].mult : 0; }

void siSchreibenZeilenHeader(int row, const char* text) {
  andereProgramme(0);
  if (zeileGueltig(row)) nameSetzen(simplex.zeilen[row].zeHead, text);
}

void siSchreibenSpaltenHeader(int column, const char* text) {
  andereProgramme(0);
  if (spalteGueltig(column)) nameSetzen(simplex.spHead[column].name, text);
}

void siLesenZeilenHeader(int row, char* out) {
  nameSetzen(out, zeileGueltig(row) ? simplex.zeilen[row].zeHead : "");
}

void siLesenSpaltenHeader(int column, char* out) {
  nameSetzen(out, spalteGueltig(column) ? simplex.spHead[column].name : "");
}

void siSchreibenMatrix(int row, int column) {
  if (!zeileGueltig(row) || !spalteGueltig(column)) return;
  wertIn(row, column) = wert;
  if (!istSauber(wert)) sauber = false;
}

void siLesenMatrix(int row, int column) {
  wert = (zeileGueltig(row) && spalteGueltig(column)) ? wertIn(row, column) : 0.0;
}

// One slack column per restriction: column anzDum + p is the unit column of row p.
void siSchlupfVarEinfuehren1(HWND w) {
  // The rows p with a slack column: 1 .. bis, each valid as row and column.
  const int von = std::max(1, -static_cast<int>(si.anzDum));
  const int bis = std::min({si.anzNB - 1, simplex.anzZeilen - 1, simplex.anzSpalten - 1 - si.anzDum});
  if (von > bis) return;

  // The unit columns, row by row.
  for (int i = 0; i < simplex.anzZeilen; ++i) {
    double* z = zeile(i) + si.anzDum;
    std::fill(z + von, z + bis + 1, 0.0);
    if (i >= von && i <= bis) z[i] = 1.0;
  }
  // Their names: the row's name and "_N", cut to fit.
  for (int p = von; p <= bis; ++p) {
    andereProgramme(w);
    char* name = simplex.spHead[si.anzDum + p].name;
    const char* zeName = simplex.zeilen[p].zeHead;
    const std::size_t len = namenLaenge(zeName);
    std::memset(name, 0, SI_NAMEN_LAENGE);
    std::memcpy(name, zeName, len);
    std::memcpy(name + len, "_N", std::min<std::size_t>(2, SI_NAMEN_LAENGE - 1 - len));
  }
}

void siStringsNebenbedgnAendern1(HWND w) {
  for (int p = 1; p <= si.anzNB - 1 && p < simplex.anzZeilen; ++p)
    nameAnhaengen(simplex.zeilen[p].zeHead, "_NB");
}

// The first row whose right-hand side is below the threshold, or 0.
int siZeileSuchen(HWND w) {
  const double* z = simplex.matrix.data();
  for (int i = 1; i < simplex.anzZeilen; ++i)
    if (z[static_cast<std::size_t>(i) * simplex.anzSpalten] < SI_UNZULAESSIG) return i;
  return 0;
}

// The pivot column of a row, or 0.
int siSpalteSuchen(HWND w, int row) {
  if (!zeileGueltig(row) || simplex.anzZeilen < 1) return 0;
  return schleifen.spalteSuchen(zeile(row), zeile(0), simplex.anzSpalten);
}

void siOpZeileErstellen(HWND w, int row, int column) {
  if (!zeileGueltig(row) || !spalteGueltig(column)) return;
  const double* z = zeile(row);
  double* op = simplex.opZeile.data();
  const double p = z[column];
  zeileTeilen(op, z, p, simplex.anzSpalten);
  if (siOptionen.simplexDrucken && siHooks.siOpZeileDrucken)
    siHooks.siOpZeileDrucken(w, row, column);
}

void siNeueMatrixErstellen(HWND w, int row, int column) {
  if (!zeileGueltig(row) || !spalteGueltig(column)) return;
  char name[SI_NAMEN_LAENGE];
  std::memcpy(name, simplex.spHead[column].name, SI_NAMEN_LAENGE);
  std::memcpy(simplex.spHead[column].name, simplex.zeilen[row].zeHead, SI_NAMEN_LAENGE);
  std::memcpy(simplex.zeilen[row].zeHead, name, SI_NAMEN_LAENGE);

  andereProgramme(w);
  const double* pivot = simplex.opZeile.data();
  const int spalten = simplex.anzSpalten;
  const zeilenArtTyp art = zeilenArt(pivot, spalten);
  const bool pivotEndlich = art.endlich, pivotSauber = art.sauber;
  // Short pivot rows go by their columns, long ones along the whole row.
  const std::size_t anz = art.mitWert;
  const bool nachListe = anz * 3 < static_cast<std::size_t>(spalten);

  if (sauber && pivotEndlich) {
    int* liste = listePlatz(pivotSpalten, spalten);
    std::size_t anzListe = 0;
    if (nachListe)
      for (int k = 0; k < spalten; ++k) {
        liste[anzListe] = k;
        anzListe += pivot[k] != 0;
      }
    // The rows with an entry in the pivot column.
    int* zeilen = listePlatz(pivotZeilen, simplex.anzZeilen);
    std::size_t anzZeilen = 0;
    const double* spalte = simplex.matrix.data() + column;
    for (int i = 0; i < simplex.anzZeilen; ++i, spalte += spalten) {
      zeilen[anzZeilen] = i;
      anzZeilen += (*spalte != 0) & (i != row);
    }
    for (std::size_t n = 0; n < anzZeilen; ++n) {
      double* z = zeile(zeilen[n]);
      const double f = z[column];
      if (nachListe && std::isfinite(f))
        zeileAbziehen(z, pivot, f, liste, anzListe);
      else
        zeileAbziehen(z, pivot, f, spalten);
    }
  } else {
    for (int i = 0; i < simplex.anzZeilen; ++i) {
      double* z = zeile(i);
      if (i != row) zeileAbziehen(z, pivot, z[column], spalten);
    }
  }
  std::memcpy(zeile(row), pivot, sizeof(double) * spalten);
  // Every row now holds zero-banded values, but the pivot row holds what
  // the buffer held.
  if (laeuft) sauber = pivotSauber;

  // The leaving variable takes the pivot column; the slack column of the
  // row keeps its unit column.
  const int schlupf = row + si.anzDum;
  if (spalteGueltig(schlupf)) {
    double* z = simplex.matrix.data();
    for (int i = 0; i < simplex.anzZeilen; ++i, z += spalten) std::swap(z[column], z[schlupf]);
  }
}

void siKeineLoesung(HWND w) {
  andereProgramme(w);
  if (siHooks.keineLoesung) siHooks.keineLoesung(w, SI_KEINE_LOESUNG_TEXT, SI_KEINE_LOESUNG_CAPTION);
}

namespace {

void matrixDrucken(HWND w) {
  if (siOptionen.simplexDrucken && siHooks.simplDrkMatrix) siHooks.simplDrkMatrix(w);
}

// The store must hold the tableau that si describes: rows 1 .. anzNB - 1 with
// their slack columns, and for every row r the column r + anzDum.
bool formGueltig() {
  return si.anzZe >= 2 && si.anzSp >= 1 && simplex.anzZeilen == si.anzZe &&
         simplex.anzSpalten == si.anzSp && si.anzDum >= 0 && si.anzNB >= 1 &&
         si.anzNB <= si.anzZe - 1 && si.anzDum + si.anzZe - 1 < si.anzSp;
}

}  // namespace

std::int16_t siDurchfuehren(HWND w) {
  if (laeuft) return 1;
  siLauf = simplexLaufTyp{};
  if (!formGueltig()) {
    siLauf.ende = SI_UNGUELTIG;
    return 1;
  }
  laufMarke marke;
  sauber = false;

  siSchlupfVarEinfuehren1(w);
  siStringsNebenbedgnAendern1(w);

  const int grenze = 2 * si.anzSp;
  for (int schritt = 0; schritt < grenze; ++schritt) {
    andereProgramme(w);
    matrixDrucken(w);
    if ((siOptionen.ErgebnisseDarstellen || siOptionen.MatrixDarstellen) && siHooks.aufrufErgebniss)
      siHooks.aufrufErgebniss(w);

    const int r = siZeileSuchen(w);
    if (r == 0) {
      siLauf.ende = SI_GELOEST;
      return 0;
    }
    const int c = siSpalteSuchen(w, r);
    if (c == 0) {
      siKeineLoesung(w);
      siLauf.ende = SI_KEINE_SPALTE;
      return 1;
    }
    siOpZeileErstellen(w, r, c);
    siNeueMatrixErstellen(w, r, c);
    ++siLauf.schritte;
  }

  // The last pivot may have reached a feasible tableau.
  matrixDrucken(w);
  if (siZeileSuchen(w) == 0) {
    siLauf.ende = SI_GRENZE_GELOEST;
    return 0;
  }
  siKeineLoesung(w);
  siLauf.ende = SI_GRENZE;
  return 1;
}
