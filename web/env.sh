# Sourced by the web scripts: the environment Debian's emscripten needs here.
# emcc's JavaScript optimizer loads Debian's node modules (acorn, terser); a node that is not
# Debian's does not look in /usr/share/nodejs by itself.
if [ -d /usr/share/nodejs ]; then
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi
