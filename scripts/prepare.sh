# Sourced by the run and test scripts: installs what is missing and sets up
# the environment Qt needs on a machine with or without a display.
bash "$(dirname "${BASH_SOURCE[0]}")/install-deps.sh"
# Qt wants a private runtime folder; a headless machine may have none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
  chmod 700 "$XDG_RUNTIME_DIR"
fi
