# What the command line's benchmarks share, sourced from the project's root: the packages, a
# RelWithDebInfo build of the command line and the sample gallery, $cli, a
# work folder $work removed at the end with the gallery whose process $server names.
bash scripts/deps
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target albumdownload-cli sample-gallery >/dev/null
cli=$PWD/build/bin/albumdownload-cli
work=$(mktemp -d)
server=
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
