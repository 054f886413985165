# An option Orlun does not know, or one whose value is missing, stops the
# start: "Bad argument on command line : ..." in an Error box, in the
# user's language, then the program ends (code 1) without leaving a window
# behind.
source "$(dirname "$0")/lib.sh"
e2e_setup badarg

# badarg_case LANGUAGE BOX-TEXT ARGS...
badarg_case() {
  local language=$1 text=$2
  shift 2
  sed -i "s/^LANGUAGE=.*\r\$/LANGUAGE=$language\r/" "$E2E_DIR/orlun/orlun.ini"
  e2e_start "$@"
  e2e_hook_retry 20 answer ok "$text"
  e2e_wait_exit 20
  [ "$E2E_RC" = 1 ] || e2e_fail "$*: Orlun ended with code $E2E_RC"
  e2e_hook find 2>/dev/null && e2e_fail "$*: a frame is left"
  echo "ok: $* ($language)"
}

badarg_case US "Bad argument on command line : -Z" -Z
badarg_case FR "Argument incorrect sur la ligne de commande : -T" a.x -T
echo "PASS: badarg"
