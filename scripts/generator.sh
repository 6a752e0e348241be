# Sourced by the build scripts. `use_generator DIR` sets `generator` to the cmake words that
# pick Ninja for a new build folder DIR (it rebuilds after a header change faster than Make,
# and starts at once when nothing changed). A folder already set up keeps its generator, as
# cmake cannot change it; remove the folder to move it to Ninja.
use_generator() {
  generator=()
  if command -v ninja > /dev/null && [ ! -f "$1/CMakeCache.txt" ]; then generator=(-G Ninja); fi
}
