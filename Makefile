# kanarie: `make run` plays, `make test` checks, `make bench` measures;
# `make install`, `make uninstall` and `make package` install it (README).
BUILD ?= build
ASAN_BUILD ?= $(BUILD)-asan
JOBS ?= $(shell nproc)

.PHONY: run test test-asan bench build setup setup-test setup-package installable install uninstall package clean

# make install: where to, and the record of what went where, which make
# uninstall takes away (the build's own install_manifest.txt is written
# again by every make package).
PREFIX ?= /usr/local
INSTALLED ?= $(BUILD)/installed_files.txt

# make run installs what building and playing need; make test and make
# bench add the test and benchmark tools.
setup:
	@sh scripts/setup.sh

setup-test:
	@sh scripts/setup.sh test

setup-package:
	@sh scripts/setup.sh package

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@test -x $(BUILD)/bin/kanarie

run: build
	@$(BUILD)/bin/kanarie

test: setup-test build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory test-asan

# The unit tests once more under AddressSanitizer, LeakSanitizer and UBSan,
# in a build of their own at -O1 that makes only what they need. From clean
# it costs about 3.5 min on 2 cores, the run about 45 s; fontconfig's own
# leak is excused (data/lsan.supp), anything of ours fails the run.
test-asan: setup-test
	@cmake -S . -B $(ASAN_BUILD) -DKANARIE_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1" >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS) --target kanarie_tests
	@cd $(ASAN_BUILD)/bin && LSAN_OPTIONS=suppressions=$(CURDIR)/data/lsan.supp:print_suppressions=0 \
	    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ./kanarie_tests --gtest_brief=1

# What make install and make package take: the build as it is configured
# (configured now, in the build type CMakeLists.txt gives, if it is not
# yet), with what they install built. They install no Debian package and
# leave the build's type as it was, so they also work where nothing may be
# installed, as in a package's build chroot.
installable:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target kanarie_installable

# The player, its data set, a menu entry, icons, AppStream metadata, a man
# page and the README under $(PREFIX), or under $(DESTDIR)$(PREFIX) to stage
# them. The programs keep their symbols; stripping is a package's business.
install: installable
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@cmake -DMANIFEST=$(BUILD)/install_manifest.txt -DINSTALLED="$(INSTALLED)" -P cmake/keep_installed.cmake

uninstall:
	@cmake -DMANIFEST="$(INSTALLED)" -P cmake/uninstall.cmake

# A Debian package of the same files, into /usr: $(BUILD)/package/*.deb. Its
# files are dated to the last commit, so that every run gives the same bytes.
package: setup-package installable
	@cd $(BUILD) && cpack --config CPackConfig.cmake

bench: setup-test build
	@sh bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
