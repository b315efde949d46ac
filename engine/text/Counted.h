#pragma once
// Lists whose reply starts with a count ("3|Anna|...|Boris|...|..."): however
// large the count, a screen builds at most kMaxListRows rows.
//
//   const int n = engine::text::ListRows(r.Int(0), "leaderboard");
//   for (int k = 0; k < n; ++k) ...
namespace engine::text {

inline constexpr int kMaxListRows = 1000;

// The number of rows to build for a reply's count: 0 for a negative count,
// kMaxListRows for a larger one (logged once per call, naming the list).
int ListRows(int count, const char* list);

}  // namespace engine::text
