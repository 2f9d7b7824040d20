# Sourced by the web scripts once the tools are installed: the environment Debian's emscripten
# needs here. emcc's JavaScript optimizer loads Debian's node modules (acorn, terser); a node that
# is not Debian's does not look in /usr/share/nodejs by itself.
if [ -d /usr/share/nodejs ]; then
  case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" ;;
  esac
fi

# Stops before any build when emcc could not link: without its node modules every CMake check
# "fails" and a library would be configured wrongly rather than not at all.
quorrel_web_check_env() {
  if ! node -e 'require("acorn")' >/dev/null 2>&1; then
    echo "web: node cannot load emcc's node modules (acorn) with NODE_PATH=${NODE_PATH:-}; is Debian's emscripten installed?" >&2
    return 1
  fi
}
