-- Quellish programs in Neovim (0.7 or later, with its built-in language
-- client): files that match the patterns become the filetype "quellish" and
-- talk to zentrik-lsp, which gives the game's Verify messages as diagnostics,
-- completion (omnifunc, CTRL-X CTRL-O), help on hover (K), go to definition
-- and references for labels.
--
--   require('zentrik').setup()                      -- the defaults below
--   require('zentrik').setup({ patterns = { '*.txt' } })
local M = {}

local defaults = {
  -- the server; the game's package installs it in /usr/games
  cmd = { 'zentrik-lsp' },
  -- programs are plain text: the player's folder (~/.local/share/zentrik) and sample folders
  patterns = { '*/zentrik/*.txt', '*/bots/*.txt' },
}

local client_id = nil

local function attach(buffer, options)
  if client_id == nil or vim.lsp.get_client_by_id(client_id) == nil then
    client_id = vim.lsp.start_client({
      name = 'zentrik-lsp',
      cmd = options.cmd,
      root_dir = vim.fn.getcwd(),
    })
  end
  if client_id == nil then
    vim.notify('zentrik-lsp could not be started: is it on the PATH?', vim.log.levels.WARN)
    return
  end
  vim.lsp.buf_attach_client(buffer, client_id)
  vim.bo[buffer].omnifunc = 'v:lua.vim.lsp.omnifunc'
  vim.bo[buffer].commentstring = '; %s'
  local map = { buffer = buffer, silent = true }
  vim.keymap.set('n', 'K', vim.lsp.buf.hover, map)
  vim.keymap.set('n', 'gd', vim.lsp.buf.definition, map)
  vim.keymap.set('n', 'gr', vim.lsp.buf.references, map)
end

function M.setup(options)
  options = vim.tbl_extend('force', defaults, options or {})
  local group = vim.api.nvim_create_augroup('zentrik', { clear = true })
  vim.api.nvim_create_autocmd({ 'BufRead', 'BufNewFile' }, {
    group = group,
    pattern = options.patterns,
    callback = function(args) vim.bo[args.buf].filetype = 'quellish' end,
  })
  vim.api.nvim_create_autocmd('FileType', {
    group = group,
    pattern = 'quellish',
    callback = function(args) attach(args.buf, options) end,
  })
end

return M
