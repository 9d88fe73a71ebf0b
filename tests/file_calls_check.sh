#!/usr/bin/env bash
# The file-call check against trees made for it: a clean tree passes, each call
# planted outside the files module fails it by file, line and call, and the real
# sources with a file read planted in an engine fail it under the real allow-list.
# Usage: file_calls_check.sh <check script> <repository>
set -euo pipefail
check=$1
repo=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

tree=$scratch/tree
mkdir -p "$tree/src/race" "$tree/src/platform"
cat > "$tree/allowed.txt" <<'LIST'
src/platform/files.cpp * the module
src/race/kept.cpp fs::exists one allowed call
LIST
# What is no file call: the path type, flags, members, declarations, words in quotes and comments.
cat > "$tree/src/race/clean.cpp" <<'CODE'
namespace fs = std::filesystem;
const fs::path file = fs::path(folder) / name;
const auto flags = QDir::Files | QDir::Hidden;
const QString clean = QDir::cleanPath(QDir::currentPath());
club.open("MEMBERS");
table->remove();
bool remove(const std::string& name);
void JobRecord::remove() {}
const char* words = "open(a file) or std::ifstream";
// std::ifstream and fs::exists(p) in a comment
m_tables.erase(std::remove(m_tables.begin(), m_tables.end(), t), m_tables.end());
open(launcher, program, ShowMode::Normal);
CODE
printf 'int f() { return ::open(p, O_RDONLY); }\n' > "$tree/src/platform/files.cpp"
printf 'bool there = fs::exists(p);\n' > "$tree/src/race/kept.cpp"
out=$(perl "$check" "$tree" "$tree/allowed.txt") || fail "a clean tree fails:"$'\n'"$out"

plants=(
  'std::ifstream in(path);|std::ifstream'
  'std::ofstream out(path, std::ios::binary);|std::ofstream'
  'if (fs::exists(p)) {}|fs::exists'
  'for (auto& e : std::filesystem::directory_iterator(p)) {}|fs::directory_iterator'
  'const int fd = ::open(path.c_str(), O_RDONLY);|open'
  'int fd = open(path.c_str(), O_RDONLY);|open'
  'FILE* f = fopen(name, "r");|fopen'
  'QFile file(name);|QFile'
  'const auto names = QDir(folder).entryList();|QDir'
  'if (QFileInfo::exists(name)) {}|QFileInfo'
  'sqlite3_open_v2(name, &db, flags, nullptr);|sqlite3_open_v2'
  '::unlink(path.c_str());|unlink'
  'std::rename(from, to);|rename'
  'if (::stat(path.c_str(), &st) == 0) {}|stat'
  '::mkdir(path.c_str(), 0777);|mkdir'
  'bool gone = fs::exists(q);|fs::exists'
)
for plant in "${plants[@]}"; do
  code=${plant%|*}
  call=${plant##*|}
  cp "$tree/src/race/clean.cpp" "$tree/src/race/planted.cpp"
  printf '%s\n' "$code" >> "$tree/src/race/planted.cpp"
  line=$(wc -l < "$tree/src/race/planted.cpp")
  if out=$(perl "$check" "$tree" "$tree/allowed.txt"); then
    fail "planted '$code' passes"
  fi
  grep -qxF "src/race/planted.cpp:$line: $call" <<<"$out" || fail "planted '$code' is not told as $call:"$'\n'"$out"
done
rm "$tree/src/race/planted.cpp"

# The allowance is the file's and the call's: the same call elsewhere is found.
printf 'bool there = fs::exists(p);\n' > "$tree/src/race/other.cpp"
out=$(perl "$check" "$tree" "$tree/allowed.txt") && fail "an allowance reaches another file"
grep -qxF "src/race/other.cpp:1: fs::exists" <<<"$out" || fail "the other file is not told:"$'\n'"$out"
rm "$tree/src/race/other.cpp"

# An allow-list line without its why is refused.
printf 'src/race/kept.cpp fs::exists\n' > "$scratch/bare.txt"
perl "$check" "$tree" "$scratch/bare.txt" > /dev/null 2>&1 && fail "an allowance without its why is taken"

# The real sources pass, and fail with a file read planted in an engine.
perl "$check" "$repo" "$repo/scripts/file_calls_allowed.txt" > /dev/null || fail "the real sources fail the check"
mkdir "$scratch/real"
cp -r "$repo/src" "$scratch/real/src"
printf 'namespace { void planted() { std::ifstream in("x"); } }\n' >> "$scratch/real/src/race/velocity.cpp"
line=$(wc -l < "$scratch/real/src/race/velocity.cpp")
out=$(perl "$check" "$scratch/real" "$repo/scripts/file_calls_allowed.txt") && fail "a read planted in an engine passes"
grep -qxF "src/race/velocity.cpp:$line: std::ifstream" <<<"$out" || fail "the planted read is not told:"$'\n'"$out"
echo "the check finds every planted call and passes the clean trees"
