# The two commands of the project: `make play` and `make test`. Both install what is missing.
.PHONY: setup play test test-native test-web bench fuzz format web native quick dist clean texts sheet

JOBS ?= $(shell nproc 2>/dev/null || echo 4)
export NODE_PATH := /usr/share/nodejs

setup:
	@scripts/setup

native: setup
	@cmake --preset native-debug >/dev/null
	@cmake --build --preset native-debug -j $(JOBS)

web: setup
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)

# Unit tests, scenario scripts (headless playthroughs) and browser tests: the native suite in the
# sanitizer build and again in a release build (faults that the sanitizers' quarantine hides),
# then the shipped site (its files, and offline play in Chromium), Chromium's suite and the cases
# run in Chromium and Firefox ESR, and the whole game played to the win in the browser.
test: native quick web dist
	@ctest --preset native-debug
	@ctest --preset native-quick
	@node tests/dist/check.mjs build/dist
	@node tests/browser/offline.mjs build/dist-tests
	@if [ -f tests/browser/run.mjs ]; then node tests/browser/run.mjs build/web; fi
	@node tests/browser/engines.mjs build/web
	@if [ -f tests/browser/speed.mjs ]; then node tests/browser/speed.mjs build/web; fi
	@if [ -f tests/browser/alley_loss.mjs ]; then node tests/browser/alley_loss.mjs build/web; fi
	@node tests/browser/jungle.mjs build/web
	@node tests/browser/whole_game.mjs build/web

# The native suite alone in a release build without sanitizers: `make quick && ctest --preset
# native-quick` runs it in seconds.
quick: setup
	@cmake --preset native-quick >/dev/null
	@cmake --build --preset native-quick -j $(JOBS)

play: web
	@python3 tools/serve.py build/web

# The shipped static site in build/dist: hashed names, compressed twins, cache lifetimes, the web
# app manifest and the service worker (tools/dist.mjs; docs/web-host.md, "The shipped site").
# build/dist-tests is the same site on the tests' module, which the offline tests play.
dist: web quick
	@node tools/dist.mjs --site build/web/site --out build/dist \
		--headless build/native-quick/src/host/native/vantor-headless --assets build/native-quick/assets
	@node tools/dist.mjs --site build/web/site --out build/dist-tests --test-module \
		--headless build/native-quick/src/host/native/vantor-headless --assets build/native-quick/assets

bench: setup
	@cmake --preset native-release >/dev/null
	@cmake --build --preset native-release -j $(JOBS)
	@build/native-release/bench/vantor_bench

# The long fuzz run of the saved game's reader (scripts/fuzz): FUZZ_RUNS, FUZZ_SECONDS.
fuzz: setup
	@JOBS=$(JOBS) scripts/fuzz

# The contact sheet of the art: build/sheet/index.html, every clip and each of its labels played
# as a strip of frames, grouped per room, the empty and broken pictures flagged in red.
SHEET_LANG ?= English
sheet: quick
	@rm -rf build/sheet
	@build/native-quick/src/host/native/vantor-headless --assets build/native-quick/assets \
		--lang $(SHEET_LANG) --contact-page build/sheet --empty-ok tools/contact_page.allow

# The texts' report: every text in the seven languages, counted per language and per room, and
# the texts left in another language, empty, overflowing or with mismatched markup.
texts:
	@$$(head -1 $$(command -v pyftsubset) 2>/dev/null | sed 's/^#! *//' | grep . || echo python3) tools/text_report.py

format:
	@find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	@rm -rf build
